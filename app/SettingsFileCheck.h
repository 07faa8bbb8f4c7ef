#pragma once
// The checks of a --settings (or --compare) path before the game starts: a file that cannot be used stops the
// run with one clear line instead of a run on default settings the player did not ask for.

#include <filesystem>
#include <string>

namespace App {

/// Empty when `file` is a regular file this process can read; otherwise the line to show, which names the
/// file and says what is wrong in plain words ("no settings file at …", "… permission denied", "too many
/// levels of symbolic links", "file name too long", "is not a regular file", "is too large").
std::string SettingsFileProblem(const std::filesystem::path& file);

/// Empty when `file` (which SettingsFileProblem passed) holds an object of settings records; otherwise the
/// line to show: it is not JSON (and where it goes wrong), or its top is not an object. A game started on
/// such a file plays the built-in defaults with an error in its log; a report, which labels its figures with
/// the file's name, refuses it.
std::string SettingsContentProblem(const std::filesystem::path& file);

/// Empty when `file` holds every record of the settings asset (or is not an object of records); otherwise
/// one line naming the records it leaves out and saying where their values come from: each record's
/// built-in defaults, not the shipped file's values.
std::string MissingRecordsNote(const std::filesystem::path& file);

} // namespace App
