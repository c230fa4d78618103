# A source file made by one of our generators, which rewrite their output only when its content
# changed. A stamp records each run: an unchanged output keeps its timestamp, so nothing recompiles,
# and the rule runs again only when an input or the generator itself is newer than the stamp.
#   morvane_generated_source(<target> <output> COMMAND <command...> DEPENDS <files...> [COMMENT <text>])
# Libraries that compile <output> add a dependency on <target>.
function(morvane_generated_source target output)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "COMMENT" "COMMAND;DEPENDS")
  set(stamp ${output}.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    BYPRODUCTS ${output}
    COMMAND ${arg_COMMAND}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${arg_DEPENDS}
    COMMENT "${arg_COMMENT}"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${stamp})
endfunction()
