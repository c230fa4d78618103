// Process entry: everything happens in runApplication.
#include "lib/run_application.hpp"

int main() { morvane::runApplication(); }
