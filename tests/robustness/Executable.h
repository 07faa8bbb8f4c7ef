#pragma once
// Runs the slingmerge executable from a test: started as a child process (so that a test can signal or
// kill it), its standard output and error kept in files beside the test's data, optionally as an ordinary
// user (root may write where the player may not).

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Tests {

/// The user id of "nobody", whom a test running as root becomes to meet permissions as a player would.
inline constexpr uid_t ordinaryUser = 65534;

inline std::filesystem::path GameExecutable() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "slingmerge";
}

struct Finished {
    int status = -1;
    std::string out, err;
    bool Exited() const { return WIFEXITED(status); }
    int ExitCode() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
    int Signal() const { return WIFSIGNALED(status) ? WTERMSIG(status) : 0; }
    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> lines;
        std::istringstream in(err);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

class GameProcess {
public:
    /// Starts the game with `arguments`; its output goes to `<logs>/<name>.out` and `.err`.
    /// `inChild`, when given, runs in the child just before the game is started: to set its environment,
    /// ignore a signal as nohup does, or give it another standard output.
    GameProcess(const std::vector<std::string>& arguments, const std::filesystem::path& logs,
                const std::string& name, bool asOrdinaryUser = false,
                const std::function<void()>& inChild = {})
        : out(logs / (name + ".out")), err(logs / (name + ".err")) {
        const std::string program = GameExecutable().string();
        pid = ::fork();
        if (pid == 0) {
            const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (outFd < 0 || errFd < 0 || ::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0)
                ::_exit(120);
            if (asOrdinaryUser && ::geteuid() == 0 &&
                (::setgid(ordinaryUser) != 0 || ::setuid(ordinaryUser) != 0))
                ::_exit(121);
            if (inChild)
                inChild();
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(program.c_str()));
            for (const auto& a : arguments)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(122);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    ~GameProcess() {
        if (!waited && pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
    }

    pid_t Pid() const { return pid; }
    /// Whether the game is still running (it has not ended, or has not been waited for).
    bool Running() {
        if (waited)
            return false;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            waited = true;
        return !waited;
    }
    void Signal(int signal) const { ::kill(pid, signal); }
    Finished Wait() {
        Finished finished;
        if (!waited)
            ::waitpid(pid, &status, 0);
        waited = true;
        finished.status = status;
        finished.out = Read(out);
        finished.err = Read(err);
        return finished;
    }

    /// Waits at most `limit` for the process to end; one still running then is killed (SIGKILL), which
    /// Finished::Signal() shows.
    Finished WaitAtMost(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!waited && std::chrono::steady_clock::now() < deadline) {
            if (::waitpid(pid, &status, WNOHANG) == pid)
                waited = true;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!waited)
            ::kill(pid, SIGKILL);
        return Wait();
    }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    pid_t pid = -1;
    int status = -1;
    bool waited = false;
    std::filesystem::path out, err;
};

/// The rounds a repeated test runs: `variable` from the environment when it is set (scripts/soak sets it
/// high), else `usual`.
inline int RoundsFrom(const char* variable, int usual) {
    const char* text = std::getenv(variable);
    return text && std::atoi(text) > 0 ? std::atoi(text) : usual;
}

/// Runs the game to its end.
inline Finished RunGame(const std::vector<std::string>& arguments, const std::filesystem::path& logs,
                        bool asOrdinaryUser = false) {
    GameProcess process(arguments, logs, "run", asOrdinaryUser);
    return process.Wait();
}

/// Gives `path` (and what is in it) to the ordinary user when the test runs as root.
inline void GiveToOrdinaryUser(const std::filesystem::path& path) {
    if (::geteuid() != 0)
        return;
    [[maybe_unused]] const int changed = ::chown(path.c_str(), ordinaryUser, ordinaryUser);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
        [[maybe_unused]] const int inner = ::lchown(entry.path().c_str(), ordinaryUser, ordinaryUser);
}

} // namespace Tests
