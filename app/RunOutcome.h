#pragma once
// The exit status of a finished run: a run whose progress could not be saved fails, and says why, even when
// its games went well; a run ended by a termination signal says so in one line and ends by that signal
// once it has saved.

namespace App {

/// Called after the run's application has ended (its last save done). Returns the exit status for
/// `status`, the run's own, or does not return when a signal ended the run.
int FinishRun(int status);

} // namespace App
