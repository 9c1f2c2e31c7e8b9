/*
 * Gives the font tools one shared way to parse, work and report, turning each outcome into an exit
 * status. RunTool calls the work only after parsing has filled the caller's variables, so the work
 * may rely on them. RefuseToWriteOverFont belongs inside the work, before any writing, where its
 * exception becomes status 1.
 */
#include "tools/tool_main.h"

#include <iostream>
#include <new>
#include <stdexcept>

#include "base/file_system.h"
#include "base/program_entry.h"

namespace drelvo::tools {

int RunTool(CLI::App& app, int argc, char** argv, const std::function<void()>& work) {
    const std::string name = app.get_name();
    // Options are written the same on every system; on Windows, "/usr/..." is a path too.
    app.allow_windows_style_options(false);
    app.set_help_flag("-h,--help", "print this help and exit");
    app.set_version_flag("--version", name + " " DRELVO_VERSION, "print the version and exit");
    try {
        // CLI11 takes a vector of arguments in reverse order.
        app.parse(Utf8ArgumentsLastFirst(argc, argv));
    } catch (const CLI::CallForHelp&) {
        // Flushed before the stream is tested, so a failed write gives status 1.
        std::cout << app.help() << std::flush;
        return std::cout ? 0 : 1;
    } catch (const CLI::CallForVersion& version) {
        std::cout << version.what() << std::endl;
        return std::cout ? 0 : 1;
    } catch (const CLI::ParseError& error) {
        std::cerr << name << ": " << error.what() << " (see " << name << " --help)\n";
        return 2;
    }
    try {
        work();
        return 0;
    } catch (const std::bad_alloc&) {
        // Caught ahead of its base std::exception, which would otherwise take it.
        std::cerr << name << ": out of memory\n";
    } catch (const std::exception& error) {
        std::cerr << name << ": " << error.what() << '\n';
    }
    return 1;
}

void RefuseToWriteOverFont(const std::string& outputPath, const std::string& fontPath) {
    if (IsSameFile(outputPath, fontPath)) {
        throw std::runtime_error("refusing to write over the font file " + fontPath +
                                 " (OUTPUT names the font that is read)");
    }
}

}  // namespace drelvo::tools
