#include "TerminationSignals.h"

#include "engine/app/Application.h"

#include <csignal>
#include <cstdlib>

namespace App {

namespace {

volatile std::sig_atomic_t received = 0;

void OnTerminationSignal(int signal) {
    received = signal;
    Engine::Application::QuitSoon();
}

} // namespace

void CatchTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: the handler runs once; the next signal has its default action.
    action.sa_flags = static_cast<int>(SA_RESTART | SA_RESETHAND);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // A signal ignored by whoever started the run stays ignored: under nohup a closed terminal must
        // not stop it.
        struct sigaction inherited {};
        if (::sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
    // A reader that goes away (`| head -1`) is the end of the output, not of the run: the write fails with
    // EPIPE and the run saves and writes its files before it stops.
    std::signal(SIGPIPE, SIG_IGN);
}

int TerminationSignal() {
    return received;
}

const char* SignalName(int signal) {
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "a signal";
    }
}

void EndBySignal(int signal) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);
}

} // namespace App
