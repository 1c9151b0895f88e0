// tdbtool: creates, fills, lists, edits and checks the suite's databases,
// each a record file NAME.TDB with one unique string index on field 0 in
// NAME.TDX beside it. A name with a folder in it (DIR/NAME.TDB) is
// worked on from inside that folder, as the suite's programs work on their
// databases from the current directory.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "commands.h"
#include "database.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        print_usage();
        return EXIT_USAGE;
    }
    const char* command = argv[1];
    const char* path = argv[2];
    const char* slash = std::strrchr(path, '/');
    if (slash != nullptr) {
        const std::string folder(path, static_cast<size_t>(slash - path) + 1);
        if (chdir(folder.c_str()) != 0) {
            std::fprintf(stderr, "tdbtool: %s: %s\n", folder.c_str(), std::strerror(errno));
            return 1;
        }
        path = slash + 1;
    }
    if (std::strcmp(command, "create") == 0 && argc == 5) {
        return command_create(path, argv[3], argv[4]);
    }
    if (std::strcmp(command, "insert") == 0 && argc == 3) return command_insert(path, STDIN_FILENO);
    if (std::strcmp(command, "delete") == 0 && argc == 4) return command_delete(path, argv[3]);
    if (std::strcmp(command, "dump") == 0 && argc == 3) return command_dump(path, STDOUT_FILENO);
    if (std::strcmp(command, "check") == 0 && argc == 3) return command_check(path, STDOUT_FILENO);
    if (std::strcmp(command, "recover") == 0 && argc == 3) return command_recover(path);
    if (std::strcmp(command, "repair") == 0 && (argc == 3 || argc == 4)) {
        char index_path[sizeof(FieldDescriptor{}.index_name)];
        if (!index_path_of(path, index_path)) return EXIT_USAGE;
        return command_repair(path, index_path, argc == 4 ? argv[3] : nullptr);
    }
    print_usage();
    return EXIT_USAGE;
}
