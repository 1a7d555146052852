/*
 * Runs the program from argument words to exit code. RunKestro registers the game's types and
 * script steps, parses the flags, and then prints the help, checks the content or plays a session.
 * RunSession reads the script, makes the loop, starts the session, lets the loop drive it and
 * finishes it. Errors are printed to stderr and become exit codes at the stage where they are
 * caught.
 */
#include "app/kestro_main.h"

#include <csignal>
#include <cstdlib>
#include <iostream>

#include "app/app_session.h"
#include "app/command_line.h"
#include "app/script/script_parser.h"
#include "app/script/script_step.h"
#include "app/script/script_tokens.h"
#include "app/window_platform.h"
#include "engine/navigation/nav_bake.h"
#include "engine/persistence/file_io.h"
#include "engine/scene/content_validation.h"
#include "game_flow/game_flow_registration.h"

namespace app {
namespace {

// Only passes the request on; the session ends the run itself after the current frame, so its
// normal finish still takes place.
void OnStopSignal(int) { AppSession::RequestQuit(); }

int RunCheck(const std::filesystem::path& content_root) {
    try {
        std::vector<std::string> problems = engine::ValidateContent(content_root);
        // Adds stale navigation meshes to the same list, so one check reports both kinds of
        // problem and counts them together.
        for (std::string& stale : engine::CheckBakedNavMeshes(content_root)) problems.push_back(std::move(stale));
        for (const std::string& problem : problems) std::cerr << problem << "\n";
        if (!problems.empty()) {
            std::cerr << "kestro check: " << problems.size() << " problem(s) in " << content_root.string() << "\n";
            return 1;
        }
        std::cout << "kestro check: content in " << content_root.string() << " is fine\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "kestro check: " << error.what() << "\n";
        return 1;
    }
}

std::unique_ptr<PlatformLoop> MakeLoop(const AppOptions& options, engine::WindowLoopOptions window) {
    if (options.headless) return std::make_unique<HeadlessLoop>(options.frame_delta);
    return std::make_unique<WindowPlatform>(std::move(window));
}

int RunSession(const AppOptions& options, engine::WindowLoopOptions window, const std::filesystem::path& content_root) {
    std::optional<ScriptRunner> script;
    if (options.script) {
        const std::string name = options.script->filename().string();
        try {
            // The script is read and parsed before the loop and the session exist, so a mistake in
            // it is reported without any engine start-up.
            script.emplace(name, ParseScript(engine::ReadTextFile(*options.script)), options.script->parent_path());
        } catch (const ScriptSyntaxError& error) {
            std::cerr << "kestro: " << name << ":\n" << error.what() << "\n";
            return kUsageExitCode;
        } catch (const engine::FileError& error) {
            std::cerr << "kestro: --script: " << error.what() << "\n";
            return kUsageExitCode;
        }
    }
    // Declared before the session and therefore destroyed after it, on the early returns too.
    std::unique_ptr<PlatformLoop> loop = MakeLoop(options, std::move(window));
    AppSession session(options, content_root);
    try {
        session.Start(std::move(script));
    } catch (const std::exception& error) {
        std::cerr << "kestro: cannot start: " << error.what() << "\n";
        return 1;
    }
    // Installed after start-up, so these replace any handler set for the two signals while the
    // session was starting.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    try {
        loop->Run(session);
    } catch (const std::exception& error) {
        std::cerr << "kestro: " << error.what() << "\n";
        // A run that broke off still writes the dump it was asked for. The result is ignored
        // because the exit code is 1 either way.
        session.Finish();
        return 1;
    }
    return session.Finish();
}

}  // namespace

int RunKestro(std::span<const std::string> args) {
    // Both registrations come before the first use of a script or of content, in check mode as
    // well as in a session.
    kestro::RegisterGameFlowTypes();
    RegisterScriptSteps();
    AppOptions options;
    engine::WindowLoopOptions window;
    try {
        // TakeWindowFlags needs a list of its own to take words out of. ParseCommandLine does not
        // know the window flags and would reject one left behind as unknown.
        std::vector<std::string> rest(args.begin(), args.end());
        // The window takes its own flags (--offscreen, --screenshot, --at) first.
        window = TakeWindowFlags(rest);
        options = ParseCommandLine(rest);
        // This conflict shows only once both parsers have run. Thrown inside the try, it gets the
        // usage text and exit code like other bad command lines.
        if (options.headless && window.screenshot_path)
            throw CommandLineError("--screenshot: a headless run draws nothing (use --offscreen)");
    } catch (const CommandLineError& error) {
        std::cerr << "kestro: " << error.what() << "\n" << UsageText();
        return kUsageExitCode;
    }
    if (options.mode == AppMode::Help) {
        std::cout << UsageText();
        return 0;
    }
    // std::getenv gives null for an unset variable, which ResolveContentRoot treats like an empty
    // one.
    const std::filesystem::path content_root =
        ResolveContentRoot(options.content, std::getenv("KESTRO_CONTENT_DIR"), KESTRO_DEFAULT_CONTENT_DIR);
    if (options.mode == AppMode::Check) return RunCheck(content_root);
    return RunSession(options, std::move(window), content_root);
}

}  // namespace app
