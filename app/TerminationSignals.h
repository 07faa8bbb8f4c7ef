#pragma once
// SIGTERM, SIGINT and SIGHUP (a shutdown, Ctrl-C, a closed terminal) end a run as closing its window does:
// the frame loop stops after the current frame and the preferences are saved before the process ends.

namespace App {

/// Installs the handlers, except for a signal the run was started with ignored (nohup), which stays
/// ignored. A second signal of the three, while the first is being handled, ends the process at once (the
/// default action), for a run that does not stop by itself. SIGPIPE is ignored: a closed standard output
/// shows as a failed write, which the run treats as the end of its output.
void CatchTerminationSignals();

/// The signal that asked the run to end, or 0.
int TerminationSignal();

/// "SIGTERM", "SIGINT" or "SIGHUP".
const char* SignalName(int signal);

/// Ends the process as `signal` would have without a handler, so that its parent sees which signal ended
/// it. Called once the run has saved.
[[noreturn]] void EndBySignal(int signal);

} // namespace App
