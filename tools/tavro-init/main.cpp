// tavro-init [--sample] DIR [FONT_DIR]: prepares DIR as a data directory
// for the suite. The fonts come from FONT_DIR; by default from the
// installed fonts beside an installed tavro-init, else from the folder the
// build made them in. --sample also adds the sample records, so that every
// program can be tried at once.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "data_directory.h"
#include "sample_records.h"

namespace {

// The installed font folder when this tavro-init is an installed one (the
// folder holds HLV13.GFT), else the build's.
std::string default_font_dir() {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        self[n] = '\0';
        char* slash = std::strrchr(self, '/');
        if (slash != nullptr) {
            *slash = '\0';
            const std::string installed = std::string(self) + "/" + TAVRO_FONTS_FROM_BIN;
            struct stat st;
            if (stat((installed + "/HLV13.GFT").c_str(), &st) == 0) {
                return installed;
            }
        }
    }
    return TAVRO_BUILD_FONT_DIR;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    const bool sample = argc > 1 && std::strcmp(argv[1], "--sample") == 0;
    if (sample) {
        first = 2;
    }
    const int operands = argc - first;
    if (operands < 1 || operands > 2 || argv[first][0] == '-') {
        std::fprintf(stderr, "usage: tavro-init [--sample] DIR [FONT_DIR]\n");
        return 2;
    }
    const std::string font_dir = operands == 2 ? argv[first + 1] : default_font_dir();
    if (prepare_data_directory(argv[first], font_dir.c_str()) != 0) {
        return 1;
    }
    return sample ? add_sample_records() : 0;
}
