#include "tools/report/ReportWorkers.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sched.h>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Tools::Report {

namespace {

Play::GameEndCause CauseNamed(const std::string& name) {
    for (const Play::GameEndCause cause :
         {Play::GameEndCause::OutOfBalls, Play::GameEndCause::Menu, Play::GameEndCause::TimeLimit})
        if (name == Play::GameEndCauseName(cause))
            return cause;
    throw std::runtime_error("unknown game end cause '" + name + "'");
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

/// The games a worker is asked to follow up: whitespace-separated indices, up to the end of the pipe.
std::vector<int> ReadFollowUps(int fd) {
    std::string text;
    char buffer[4096];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    std::vector<int> games;
    const char* at = text.c_str();
    for (char* end = nullptr;; at = end) {
        const long game = std::strtol(at, &end, 10);
        if (end == at)
            break;
        games.push_back(static_cast<int>(game));
    }
    return games;
}

/// A worker's life: takes games from the shared counter until none are left, then follows up the games the
/// parent names on `commands` (when there is a follow-up). Never returns.
[[noreturn]] void RunWorker(int fd, int commands, std::atomic<int>& next, int count,
                            const std::function<Play::GameRecord(int)>& play, const GameFollowUp* followUp,
                            const GameNotes* notes) {
    // A termination signal is the parent's to handle (it asks its workers to stop): a worker just ends.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, SIG_DFL);
    int status = 0;
    try {
        for (int game = next.fetch_add(1); game < count; game = next.fetch_add(1)) {
            nlohmann::json line = GameRecordJson(play(game));
            line["index"] = game;
            if (notes && notes->drain)
                if (std::string said = notes->drain(); !said.empty())
                    line["notes"] = std::move(said);
            if (!WriteAll(fd, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n")) {
                status = 3;
                break;
            }
        }
        if (followUp && status == 0)
            for (const int game : ReadFollowUps(commands)) {
                followUp->run(game);
                if (!WriteAll(fd, nlohmann::json{{"followed", game}}.dump() + "\n")) {
                    status = 3;
                    break;
                }
            }
    } catch (const std::exception& exception) {
        // The reason goes to the parent, which reports it.
        WriteAll(fd, nlohmann::json{{"error", exception.what()}}.dump(
                         -1, ' ', false, nlohmann::json::error_handler_t::replace) +
                         "\n");
        status = 4;
    }
    std::cout.flush();
    std::cerr.flush();
    // The parent's exit handlers and static objects are the parent's: a worker leaves without them.
    ::_exit(status);
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;       ///< its records (and follow-ups done), read here
    int commands = -1; ///< the games it is to follow up, written here; -1 once sent (or without follow-up)
    std::string pending;
    bool stopped = false;
};

/// Hands every worker the chosen games it played, then closes its command pipe (its end of the list).
void SendFollowUps(std::vector<Worker>& workers, const std::vector<int>& chosen,
                   const std::vector<int>& playedBy) {
    // A worker that died meanwhile must not take this process with it (its failure is reported on its own).
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    for (Worker& worker : workers) {
        if (worker.commands < 0)
            continue;
        std::string list;
        for (const int game : chosen)
            if (game >= 0 && static_cast<std::size_t>(game) < playedBy.size() &&
                playedBy[static_cast<std::size_t>(game)] == worker.pid)
                list += std::to_string(game) + " ";
        WriteAll(worker.commands, list + "\n");
        ::close(worker.commands);
        worker.commands = -1;
    }
    std::signal(SIGPIPE, previous);
}

} // namespace

nlohmann::json GameRecordJson(const Play::GameRecord& record) {
    return {{"game", record.game},
            {"score", record.score},
            {"best", record.best},
            {"shots", record.shots},
            {"explosions", record.explosions},
            {"coins", record.coins},
            {"seconds", record.seconds},
            {"cause", Play::GameEndCauseName(record.cause)},
            {"startFrame", record.startFrame},
            {"merges", record.merges},
            {"coinsSpawned", record.coinsSpawned},
            {"coinsCollected", record.coinsCollected},
            {"refillFromCoins", record.refillFromCoins},
            {"refillFromExplosions", record.refillFromExplosions},
            {"greyShot", record.greyShot},
            {"greyHits", record.greyHits},
            {"greyDestroyed", record.greyDestroyed},
            {"greyDestroyedScore", record.greyDestroyedScore},
            {"ballsAtEnd", record.ballsAtEnd},
            {"boardBalls", record.boardBalls},
            {"lastShot", record.lastShot}};
}

Play::GameRecord GameRecordFromJson(const nlohmann::json& json) {
    Play::GameRecord record;
    record.game = json.at("game").get<int>();
    record.score = json.at("score").get<int>();
    record.best = json.at("best").get<int>();
    record.shots = json.at("shots").get<int>();
    record.explosions = json.at("explosions").get<int>();
    record.coins = json.at("coins").get<int>();
    record.seconds = json.at("seconds").get<double>();
    record.cause = CauseNamed(json.at("cause").get<std::string>());
    record.startFrame = json.at("startFrame").get<unsigned long long>();
    record.merges = json.at("merges").get<int>();
    record.coinsSpawned = json.at("coinsSpawned").get<int>();
    record.coinsCollected = json.at("coinsCollected").get<int>();
    record.refillFromCoins = json.at("refillFromCoins").get<int>();
    record.refillFromExplosions = json.at("refillFromExplosions").get<int>();
    record.greyShot = json.at("greyShot").get<int>();
    record.greyHits = json.at("greyHits").get<int>();
    record.greyDestroyed = json.at("greyDestroyed").get<int>();
    record.greyDestroyedScore = json.at("greyDestroyedScore").get<int>();
    record.ballsAtEnd = json.at("ballsAtEnd").get<int>();
    record.boardBalls = json.at("boardBalls").get<std::vector<int>>();
    record.lastShot = json.at("lastShot").get<std::string>();
    return record;
}

int DefaultJobs() {
#ifdef __EMSCRIPTEN__
    return 1; // no processes to fork there
#else
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
#endif
}

bool PlayGames(int count, int jobs, const std::function<Play::GameRecord(int)>& play,
               const std::function<void()>& gameDone, std::vector<Play::GameRecord>& records,
               std::string& error, const std::function<bool()>& stop, GameFollowUp* followUp,
               const GameNotes* notes) {
    if (followUp)
        followUp->done.clear();
    const auto stopping = [&] { return stop && stop(); };
    records.assign(static_cast<std::size_t>(std::max(count, 0)), Play::GameRecord());
    jobs = std::clamp(jobs, 1, std::max(count, 1));
#ifdef __EMSCRIPTEN__
    jobs = 1;
#endif
    if (jobs == 1) {
        try {
            for (int game = 0; game < count; ++game) {
                if (stopping()) {
                    records.resize(static_cast<std::size_t>(game));
                    return true;
                }
                records[static_cast<std::size_t>(game)] = play(game);
                const std::string said = notes && notes->drain ? notes->drain() : std::string();
                if (stopping()) { // the game under way when the stop came is cut short: not one of the run's
                    records.resize(static_cast<std::size_t>(game));
                    return true;
                }
                if (!said.empty() && notes->take)
                    notes->take(game, said);
                gameDone();
            }
            if (followUp)
                for (const int game : followUp->choose(records)) {
                    if (stopping())
                        break;
                    followUp->run(game);
                    followUp->done.push_back(game);
                }
            if (followUp)
                std::sort(followUp->done.begin(), followUp->done.end());
        } catch (const std::exception& exception) {
            error = exception.what();
            return false;
        }
        return true;
    }
    // The counter the workers take games from lives in memory they all share.
    void* shared =
        ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        error = std::string("cannot share the report's game counter: ") + std::strerror(errno);
        return false;
    }
    auto* next = new (shared) std::atomic<int>(0);
    // Whatever is buffered would otherwise be written once more by every worker.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::vector<Worker> workers;
    for (int j = 0; j < jobs; ++j) {
        int ends[2];
        int commands[2] = {-1, -1};
        if (::pipe(ends) != 0) {
            error = std::string("cannot start a report worker: ") + std::strerror(errno);
            break;
        }
        if (followUp && ::pipe(commands) != 0) {
            error = std::string("cannot start a report worker: ") + std::strerror(errno);
            ::close(ends[0]);
            ::close(ends[1]);
            break;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ends[0]);
            if (followUp)
                ::close(commands[1]);
            // Another worker's command pipe left open here would never reach its end.
            for (const Worker& other : workers) {
                ::close(other.fd);
                if (other.commands >= 0)
                    ::close(other.commands);
            }
            RunWorker(ends[1], commands[0], *next, count, play, followUp, notes);
        }
        ::close(ends[1]);
        if (followUp)
            ::close(commands[0]);
        if (pid < 0) {
            ::close(ends[0]);
            if (followUp)
                ::close(commands[1]);
            error = std::string("cannot start a report worker: ") + std::strerror(errno);
            break;
        }
        workers.push_back({pid, ends[0], followUp ? commands[1] : -1, {}});
    }
    // Which worker (by process id) played each game: its follow-up goes to that one.
    std::vector<int> playedBy(records.size(), -1);
    bool followUpSent = false;
    std::vector<bool> arrived(records.size(), false);
    std::size_t open = workers.size();
    std::vector<pollfd> polls;
    char buffer[65536];
    bool stopped = false;
    while (open > 0) {
        // A stop request ends the workers at once; the games that came back before it are kept.
        if (!stopped && stopping()) {
            stopped = true;
            for (Worker& worker : workers)
                if (worker.pid >= 0 && !worker.stopped) {
                    ::kill(worker.pid, SIGKILL);
                    worker.stopped = true;
                }
        }
        polls.clear();
        for (const Worker& worker : workers)
            polls.push_back({worker.fd, POLLIN, 0});
        // Woken now and then to see whether a stop was asked for.
        if (::poll(polls.data(), polls.size(), stop ? 100 : -1) < 0) {
            if (errno == EINTR)
                continue;
            error = std::string("cannot hear from the report workers: ") + std::strerror(errno);
            break;
        }
        for (std::size_t w = 0; w < workers.size(); ++w) {
            Worker& worker = workers[w];
            if (worker.fd < 0 || polls[w].revents == 0)
                continue;
            const ssize_t n = ::read(worker.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ::close(worker.fd);
                worker.fd = -1;
                --open;
                continue;
            }
            worker.pending.append(buffer, static_cast<std::size_t>(n));
            for (std::size_t end; (end = worker.pending.find('\n')) != std::string::npos;) {
                try {
                    const nlohmann::json line = nlohmann::json::parse(worker.pending.substr(0, end));
                    if (line.contains("error")) {
                        error = line["error"].get<std::string>();
                        worker.pending.erase(0, end + 1);
                        continue;
                    }
                    if (line.contains("followed")) {
                        if (followUp)
                            followUp->done.push_back(line["followed"].get<int>());
                        worker.pending.erase(0, end + 1);
                        continue;
                    }
                    const int index = line.at("index").get<int>();
                    if (index >= 0 && index < count && !arrived[static_cast<std::size_t>(index)]) {
                        records[static_cast<std::size_t>(index)] = GameRecordFromJson(line);
                        arrived[static_cast<std::size_t>(index)] = true;
                        playedBy[static_cast<std::size_t>(index)] = worker.pid;
                        if (notes && notes->take && line.contains("notes"))
                            notes->take(index, line["notes"].get<std::string>());
                        gameDone();
                    }
                } catch (const std::exception& exception) {
                    if (error.empty())
                        error = std::string("a report worker sent a bad record: ") + exception.what();
                }
                worker.pending.erase(0, end + 1);
            }
        }
        // Every game is in: the workers, waiting for their follow-ups, are told which.
        if (followUp && !followUpSent && error.empty() && !stopped && !stopping() &&
            std::find(arrived.begin(), arrived.end(), false) == arrived.end()) {
            followUpSent = true;
            try {
                SendFollowUps(workers, followUp->choose(records), playedBy);
            } catch (const std::exception& exception) {
                error = exception.what();
            }
        }
        // Once the run has failed, the games still being played are of no use: their workers are stopped.
        if (!error.empty())
            for (Worker& worker : workers)
                if (worker.pid >= 0 && !worker.stopped) {
                    ::kill(worker.pid, SIGTERM);
                    worker.stopped = true;
                }
        for (Worker& worker : workers)
            if (worker.fd < 0 && worker.pid >= 0) {
                int status = 0;
                while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
                }
                if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0) && error.empty() && !worker.stopped)
                    // (A worker that caught an exception has sent its reason, which is the error already.)
                    error = WIFSIGNALED(status)
                                ? "a report worker was stopped by signal " + std::to_string(WTERMSIG(status))
                                : "a report worker failed (exit status " +
                                      std::to_string(WEXITSTATUS(status)) + ")";
                worker.pid = -1;
            }
        std::erase_if(workers, [](const Worker& worker) { return worker.fd < 0 && worker.pid < 0; });
    }
    for (Worker& worker : workers) {
        if (worker.fd >= 0)
            ::close(worker.fd);
        if (worker.commands >= 0)
            ::close(worker.commands);
        if (worker.pid >= 0) {
            ::kill(worker.pid, SIGTERM);
            int status = 0;
            while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
    }
    next->~atomic();
    ::munmap(shared, sizeof(std::atomic<int>));
    if (followUp)
        std::sort(followUp->done.begin(), followUp->done.end());
    if (stopped && error.empty()) {
        // What a partial report holds: the games in order up to the first that did not come back.
        records.resize(
            static_cast<std::size_t>(std::find(arrived.begin(), arrived.end(), false) - arrived.begin()));
        return true;
    }
    if (error.empty() && std::find(arrived.begin(), arrived.end(), false) != arrived.end())
        error = "the report workers stopped before playing every game";
    return error.empty();
}

} // namespace Tools::Report
