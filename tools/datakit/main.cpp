// datakit <data folder> <program folder>: writes the sample data set the game
// runs on. Exits with 1 and the source file and line of the first fault when
// a source is refused; the program folder is then left as it was.
#include <cstdio>
#include <exception>

#include "DataKit.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: datakit <data folder> <program folder>\n");
        return 2;
    }
    try {
        datakit::KitResult result = datakit::RunDataKit({argv[1], argv[2]});
        std::printf("datakit: %zu files written into %s\n", result.files.size(), argv[2]);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "datakit: %s\n", error.what());
        return 1;
    }
}
