/*
 * Program entry; runApplication ends the process itself and never returns.
 */
#include "lib/run_application.hpp"

int main() { morvane::runApplication(); }
