/*
 * Converts one XML table to binary and tells the build the result by exit code: 2 for wrong
 * arguments, 1 for a failure.
 */
#include <cstdio>
#include <exception>

#include "base/files.h"
#include "base/guards.h"
#include "tables/table_encoding.h"

// The build step that writes a table's binary form.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("Usage: zqd-table TABLE.xml TABLE.xml.bin\n", stderr);
        return 2;
    }
    try {
        // The conversion ends before writing starts, so a throw there leaves the output untouched.
        zqd::WriteFileAtomically(argv[2], zqd::ToBinaryTable(zqd::ReadTextFile(argv[1])));
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", argv[1], failure.what());
        return 1;
    }
}
