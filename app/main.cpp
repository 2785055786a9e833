// Stormrunner: the command line, then the frame loop until the game or the player ends it.

#include <iostream>

#include "app/Run.h"

int main(int argc, char** argv) {
    return app::Main(argc, argv, std::cout, std::cerr);
}
