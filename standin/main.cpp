/*
 * Turns the command line into server options, then runs one server until a signal or the server
 * itself ends it. The main thread alternates between waiting and polling, and looks at the stop
 * conditions before each round. Failures while starting or running surface as exceptions, which
 * end the program with a message and status 1.
 */
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "standin/served_tables.h"
#include "standin/server.h"

namespace {

// Written by the signal handler and read by the loop: of plain variables, a handler may portably
// write only this type.
volatile std::sig_atomic_t is_interrupted = 0;

void Run(const zqd::standin::ServerOptions& options) {
    // Writing to a connection that the client has closed would otherwise raise SIGPIPE and kill
    // the process; ignored, it comes back as an error of the write.
    std::signal(SIGPIPE, SIG_IGN);
    for (int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { is_interrupted = 1; });

    zqd::standin::ServedTables::LoadBundled();
    zqd::standin::Server server(options);
    // Whoever started us waits for this line.
    std::cout << server.Ports().ToString() << std::endl;
    // An interrupt only sets the flag, so a round that has begun still finishes its Poll, and the
    // server is then destroyed in the normal way as Run returns.
    while (!is_interrupted && !server.HasQuit()) {
        server.Wait();
        server.Poll();
    }
}

}  // namespace

int main(int argc, char** argv) {
    zqd::standin::ServerOptions options;
    // A client here fetches its pictures one after another, as from any web server.
    options.keep_web_connections = true;
    std::string start_time;
    // Begins as the option's default in seconds, so that the conversion back after parsing keeps
    // that default when the flag is not given.
    double silence_limit = options.silence_limit.TotalSeconds();

    CLI::App app("Servers for running and testing the client on this machine. Prints its ports as one line.");
    app.add_option("--state", options.state_folder, "Keep accounts in this folder between runs");
    app.add_option("--account", options.account, "The sample account that a new player begins as");
    app.add_option("--data", options.data_folder, "Sample data in place of the bundled")->check(CLI::ExistingDirectory);
    app.add_option("--config", options.config_file, "A network configuration in place of the bundled")
        ->check(CLI::ExistingFile);
    app.add_option("--www", options.web_folders, "Also serve this folder over HTTP");
    app.add_option("--time", start_time, "Start the clock at \"yyyy-MM-dd HH:mm:ss\"");
    app.add_flag("--manual-clock", options.manual_clock, "Let time pass only by the command \"step\"");
    app.add_flag("--answer-in-commands", options.answers_in_commands,
                 "Handle the clients' requests only within a command of the control port");
    app.add_option("--trouble", options.trouble_seed,
                   "Drop connections, delay replies and refuse requests at random, from this seed");
    app.add_option("--silence-limit", silence_limit,
                   "Close a connection that sends nothing for this many seconds, on the clock and in real time")
        ->check(CLI::PositiveNumber);
    // Returns from main by itself on a bad argument or a request for help, so nothing below runs
    // then.
    CLI11_PARSE(app, argc, argv);
    options.silence_limit = zqd::TimeSpan::FromSeconds(silence_limit);

    try {
        if (!start_time.empty()) options.start_time = zqd::DateTime::Parse(start_time);
        Run(options);
        return 0;
    } catch (const std::exception& failure) {
        std::cerr << "zqd-standin: " << failure.what() << '\n';
        return 1;
    }
}
