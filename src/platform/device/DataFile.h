#pragma once
// A file of player data kept in two generations: the file itself and "<file>.backup", written
// one after the other with the same contents, each atomically. Damage to one (a cut, a bad
// byte, a file that cannot be read) costs nothing while the other parses.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::filesystem::path BackupOf(const std::filesystem::path& file);

// Writes contents to file and then to its backup. False, with error set, when either fails.
bool WriteDataFile(const std::filesystem::path& file, std::string_view contents, std::string* error = nullptr);

struct DataFileLoad {
    // The file is to be left as it is: it could not be read, or not moved aside when damaged.
    bool readOnly = false;
    bool fromBackup = false;                          // the values came from the backup
    std::optional<std::filesystem::path> movedAside;  // where a damaged file (or a copy) was kept
    // The values came from the backup, or from nothing after damage: the store should write
    // them back, so that the file is whole again and the message does not come at every start.
    // (Dropped values alone do not ask for it: nothing is written until something changes, and
    // the copy of such a file is kept once however often it is read.)
    bool rewrite = false;
};

// What a parse kept out: one line for each value or record that could not be used.
using Dropped = std::vector<std::string>;

// Loads file through parse, which throws when the text is no such file at all and changes
// nothing of the store then. A file that is missing, cannot be read or does not parse falls
// back to its backup. Anything but a first run (neither there) or a clean read says so in one
// message on stderr naming kind ("preference file") and, without a usable backup, fresh
// ("defaults"); so do dropped values ("values"), of which a copy of the original is kept. A
// damaged file is moved aside; one that cannot be read is left in place and, like every file
// when look is set, never touched.
DataFileLoad LoadDataFile(const std::filesystem::path& file, const char* kind, const char* fresh, const char* items,
                          bool look, const std::function<Dropped(const std::string&)>& parse);

}  // namespace engine
