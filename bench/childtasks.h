#pragma once
// The cases that need a fresh process: the benchmark starts itself again with --child and a
// task, and the child reports what it measured on its standard output.
//
//   --child open ours|sqlite <file> <tags> <CISLOMR> <RIADOK> <SYNTET> <ANALYT> <julian day>
//       opens the journal and finds the probe row through the first <tags> of kJournalTags;
//   --child append ours|sqlite <file> <rows>
//       appends rows as another user's program would, each row on its own (ours) or in one
//       transaction (SQLite).

#include <string>
#include <vector>

namespace bench {

struct Row;

struct ChildResult {
    double wall = 0, cpu = 0;   // seconds of what the child measured
    double peakMiB = 0;         // the child's peak resident memory
    int found = 0;              // rows found or written
};

// Runs the benchmark's own program with --child and the arguments; throws when it fails.
ChildResult runChild(const std::vector<std::string>& args);
std::vector<std::string> openArgs(bool ours, const std::string& file, int tags, const Row& probe);

// The child's side: called by main when the first argument is --child.
int childMain(int argc, char** argv);

// Wall and CPU time of this process, in seconds.
struct Clock {
    double wall = 0, cpu = 0;
    static Clock now();
    Clock operator-(const Clock& o) const { return {wall - o.wall, cpu - o.cpu}; }
};

}  // namespace bench
