// zqd-pack: writes the files that the client downloads.

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "base/files.h"
#include "base/guards.h"
#include "engine/assets/asset_bundle.h"

namespace zqd {
namespace {

struct BundleOptions {
    std::string output;
    std::string folder;
    std::string prefix;
};

void WriteBundle(const BundleOptions& options) {
    List<AssetBundle::File> files;
    for (const std::string& file : ListFiles(options.folder, Recursive::Yes)) {
        const std::string name = std::filesystem::path(file).lexically_relative(options.folder);
        files.Add({options.prefix.empty() ? name : JoinPath(options.prefix, name), ReadFile(file)});
    }
    Bytes bundle = AssetBundle::Write(files);
    WriteFileAtomically(options.output, bundle);
    std::cout << AssetBundle::FromBytes(std::move(bundle))->Crc() << '\n';
}

void AddBundleCommand(CLI::App& app) {
    const auto options = std::make_shared<BundleOptions>();
    CLI::App* command = app.add_subcommand("bundle", "Packs a folder into a bundle and prints the bundle's CRC");
    command->add_option("output", options->output, "The .vexpak file to write")->required();
    command->add_option("folder", options->folder, "The assets")->required()->check(CLI::ExistingDirectory);
    command->add_option("--prefix", options->prefix, "A folder put before every path inside the bundle");
    command->callback([options] { WriteBundle(*options); });
}

}  // namespace
}  // namespace zqd

int main(int argc, char** argv) {
    CLI::App app("Writes the files that the client downloads.", "zqd-pack");
    app.require_subcommand(1);
    zqd::AddBundleCommand(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& failure) {
        return app.exit(failure);
    } catch (const std::exception& failure) {
        std::cerr << "zqd-pack: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
