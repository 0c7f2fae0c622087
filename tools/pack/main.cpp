// zqd-pack: writes the files that the client downloads.

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "base/files.h"
#include "base/guards.h"
#include "engine/assets/asset_bundle.h"
#include "qjlib/delta_file.h"
#include "qjlib/lz4_file.h"
#include "tools/pack/archives.h"
#include "tools/pack/sample_patch.h"
#include "tools/pack/test_scene_files.h"

namespace zqd {
namespace {

struct BundleOptions {
    std::string output;
    std::string folder;
    std::string prefix;
};

std::string RelativeName(const std::string& file, const std::string& folder) {
    return std::filesystem::path(file).lexically_relative(folder).generic_string();
}

// Paths in the bundle are relative to the folder, with the prefix in front when there is one:
// ui/a.png with the prefix Assets becomes Assets/ui/a.png.
void WriteBundle(const BundleOptions& options) {
    List<AssetBundle::File> files;
    for (const std::string& file : ListFiles(options.folder, Recursive::Yes)) {
        const std::string name = RelativeName(file, options.folder);
        files.Add({options.prefix.empty() ? name : JoinPath(options.prefix, name), ReadFile(file)});
    }
    Bytes bundle = AssetBundle::Write(files);
    WriteFileAtomically(options.output, bundle);
    // The CRC is the one that the bundle reader reports for the same bytes. They are moved into
    // it, so the file has to be written first.
    std::cout << AssetBundle::FromBytes(std::move(bundle))->Crc() << '\n';
}

void AddBundleCommand(CLI::App& app) {
    // The parser keeps references to these strings and fills them in main, after this function has
    // returned. The copy of the pointer in the callback keeps them alive until then.
    const auto options = std::make_shared<BundleOptions>();
    CLI::App* command = app.add_subcommand("bundle", "Packs a folder into a bundle and prints the bundle's CRC");
    command->add_option("output", options->output, "The .vexpak file to write")->required();
    command->add_option("folder", options->folder, "The assets")->required()->check(CLI::ExistingDirectory);
    command->add_option("--prefix", options->prefix, "A folder put before every path inside the bundle");
    command->callback([options] { WriteBundle(*options); });
}

void AddArchiveCommands(CLI::App& app) {
    // The three commands share these slots, which works because main accepts one command in a run.
    // The options hold references to the elements, so the vector must keep its size.
    const auto paths = std::make_shared<std::vector<std::string>>(3);

    CLI::App* zip = app.add_subcommand("zip", "Packs a folder into a ZIP archive, its paths relative to the folder");
    zip->add_option("output", (*paths)[0], "The archive to write")->required();
    zip->add_option("folder", (*paths)[1], "What it holds")->required()->check(CLI::ExistingDirectory);
    zip->callback([paths] {
        List<pack::NamedBytes> files;
        for (const std::string& file : ListFiles((*paths)[1], Recursive::Yes))
            files.Add({RelativeName(file, (*paths)[1]), ReadFile(file)});
        WriteFileAtomically((*paths)[0], pack::WriteZip(files));
    });

    CLI::App* lz4 = app.add_subcommand("lz4", "Compresses a file into one LZ4 frame that states its size");
    lz4->add_option("output", (*paths)[0], "The compressed file to write")->required();
    lz4->add_option("file", (*paths)[1], "The file")->required()->check(CLI::ExistingFile);
    lz4->callback([paths] { WriteFileAtomically((*paths)[0], LZ4File::Compress(ReadFile((*paths)[1]))); });

    CLI::App* delta = app.add_subcommand("delta", "Writes the delta that turns one file into another");
    delta->add_option("output", (*paths)[0], "The delta to write")->required();
    delta->add_option("older", (*paths)[1], "The file that the client has")->required()->check(CLI::ExistingFile);
    delta->add_option("newer", (*paths)[2], "The file that it should have")->required()->check(CLI::ExistingFile);
    // Slot 1 is the older file and slot 2 the newer; swapped, the delta would lead backwards.
    delta->callback(
        [paths] { WriteFileAtomically((*paths)[0], DeltaFile::Make(ReadFile((*paths)[1]), ReadFile((*paths)[2]))); });
}

void AddSampleCommand(CLI::App& app) {
    const auto options = std::make_shared<pack::SampleOptions>();
    CLI::App* command = app.add_subcommand("sample", "Writes every version of the sample patch");
    command->add_option("output", options->output, "The folder of the versions")->required();
    command->add_option("--resources", options->resources, "The generated art and sounds")
        ->required()
        ->check(CLI::ExistingDirectory);
    command->add_option("--assets", options->assets, "The source assets")->required()->check(CLI::ExistingDirectory);
    // The range is checked while parsing, so 0 or 10 ends the run before WriteSamplePatch touches
    // the output folder.
    command->add_option("--versions", options->versions, "How many versions")->check(CLI::Range(1, 9));
    command->callback([options] { pack::WriteSamplePatch(*options); });
}

void AddTestSceneCommand(CLI::App& app) {
    // Slot 0 is the output folder and slot 1 the font; the callback's copy of the pointer keeps
    // both alive until main parses.
    const auto paths = std::make_shared<std::vector<std::string>>(2);
    CLI::App* command = app.add_subcommand(
        "test-scenes", "Writes the bundles that the developer's test scenes read from the documents");
    command->add_option("output", (*paths)[0], "The folder to write them into")->required();
    command->add_option("--font", (*paths)[1], "The font file of the font bundle")
        ->required()
        ->check(CLI::ExistingFile);
    command->callback([paths] { pack::WriteTestSceneFiles((*paths)[0], (*paths)[1]); });
}

}  // namespace
}  // namespace zqd

int main(int argc, char** argv) {
    CLI::App app("Writes the files that the client downloads.", "zqd-pack");
    // Exactly one command has to be named; none at all is a parse error.
    app.require_subcommand(1);
    zqd::AddBundleCommand(app);
    zqd::AddArchiveCommands(app);
    zqd::AddSampleCommand(app);
    zqd::AddTestSceneCommand(app);
    try {
        // The callbacks run inside parse, so an exception thrown while packing also reaches the
        // handlers below.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& failure) {
        // ParseError is itself a std::exception, so it has to be caught first. A call for help
        // arrives here too, and exit prints it and returns 0.
        return app.exit(failure);
    } catch (const std::exception& failure) {
        std::cerr << "zqd-pack: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
