// Started by the shell tests: reports where it runs and what it was given.
// Writes, into its working folder, shell_probe.out with one line each: the
// working folder, then TRAKON_AUTOMATION, TRAKON_PREFIX, TRAKON_CLOCK and
// TRAKON_AUDIO ("-" for a variable that is not set). The file appears whole
// (written beside it, then renamed), so a test never reads a part of it.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

int main()
{
    const auto folder = std::filesystem::current_path();
    {
        std::ofstream out(folder / "shell_probe.tmp");
        out << folder.string() << '\n';
        for (const char* name : {"TRAKON_AUTOMATION", "TRAKON_PREFIX", "TRAKON_CLOCK", "TRAKON_AUDIO"}) {
            const char* value = std::getenv(name);
            out << (value ? value : "-") << '\n';
        }
        if (!out)
            return 1;
    }
    std::filesystem::rename(folder / "shell_probe.tmp", folder / "shell_probe.out");
    return 0;
}
