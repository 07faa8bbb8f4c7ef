/*
 * Reports a failed save and a termination signal on standard error; only the failed save can
 * change the status.
 */
#include "RunOutcome.h"

#include "TerminationSignals.h"
#include "engine/prefs/Preferences.h"

#include <iostream>

namespace App {

int FinishRun(int status) {
    if (Engine::Preferences::SaveFailing()) {
        std::cerr << "slingmerge: progress could not be saved to " << Engine::Preferences::SavePath().string()
                  << ": " << Engine::Preferences::SaveError() << "\n";
        // A run that already failed keeps its own status.
        if (status == 0)
            status = 1;
    }
    if (const int signal = TerminationSignal()) {
        // The line says "progress saved", so it must not follow a failed save.
        if (!Engine::Preferences::SaveFailing())
            std::cerr << "slingmerge: stopped by " << SignalName(signal) << "; progress saved\n";
    }
    return status;
}

} // namespace App
