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
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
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
