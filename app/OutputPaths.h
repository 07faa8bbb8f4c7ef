#pragma once
// The checks of a run's output paths before its first game: a replay, a screenshot or a report that could
// not be written at the end would throw away every game played for it, and one written over an input
// (the settings file, a replay, the preference file) destroys what the run read. The files are still
// written at the end, each atomically, by their writers.

#include <filesystem>
#include <string>
#include <vector>

namespace App {

/// A path the run reads or writes, with the flag that named it ("--settings", "--record", ...).
struct NamedPath {
    std::string flag;
    std::filesystem::path path;
};

/// Empty when a file can be created at `file`: it is not a directory and its folder exists and takes new
/// files. Otherwise the line to show, naming the flag and the path and saying what is wrong.
std::string OutputFileProblem(const NamedPath& output);

/// Empty when the report directory exists (it is made here when it does not) and takes new files.
std::string ReportDirectoryProblem(const std::filesystem::path& directory);

/// Empty when no output is one of the inputs; otherwise the line to show. Two paths are the same file by
/// identity (device and inode): another spelling, a symbolic link or a hard link is caught too.
std::string OutputOverInputProblem(const std::vector<NamedPath>& outputs,
                                   const std::vector<NamedPath>& inputs);

} // namespace App
