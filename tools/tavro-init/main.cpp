// tavro-init DIR [FONT_DIR]: prepares DIR as a data directory for the
// suite. The fonts come from FONT_DIR, by default the folder the build made
// them in.
#include <cstdio>

#include "data_directory.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: tavro-init DIR [FONT_DIR]\n");
        return 2;
    }
    const char* font_dir = argc == 3 ? argv[2] : TAVRO_BUILD_FONT_DIR;
    return prepare_data_directory(argv[1], font_dir);
}
