#include "platform/device/DataFile.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>

#include "platform/core/FileRead.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/Utf8.h"

namespace engine {

std::filesystem::path BackupOf(const std::filesystem::path& file) {
    std::filesystem::path backup = file;
    backup += ".backup";
    return backup;
}

bool WriteDataFile(const std::filesystem::path& file, std::string_view contents, std::string* error) {
    // The file first: should the run end between the two, the file holds the newer generation
    // and the backup the one before, both whole.
    return WriteFileAtomically(file, contents, error) && WriteFileAtomically(BackupOf(file), contents, error);
}

namespace {

enum class Outcome { Parsed, Missing, Unreadable, Damaged };

// Reads and parses one generation; why says what went wrong.
Outcome Try(const std::filesystem::path& file, const std::function<Dropped(const std::string&)>& parse, std::string& why,
            Dropped& dropped) {
    FileReadResult read = ReadRegularFile(file, kMaxDataFileBytes, false);
    if (read.missing) return Outcome::Missing;
    why = utf8::Printable(read.error);
    // No permission, an I/O error: the bytes may be fine, so the file is not ours to move. A
    // link is moved aside like damage: the rename moves the link itself, never its target.
    if (read.errorNumber != 0 && read.errorNumber != ELOOP) return Outcome::Unreadable;
    if (!read.bytes) return Outcome::Damaged;
    try {
        dropped = parse(*read.bytes);
        return Outcome::Parsed;
    } catch (const std::exception& e) {
        // The reader's reason may quote the file's bytes, which reach a terminal.
        why = utf8::Printable(e.what());
        return Outcome::Damaged;
    }
}

}  // namespace

namespace {

// One message for the values a parse of file dropped. Unless the store only looks, a copy of
// the original is kept; with none kept, the store must not write (the bad values would be lost
// for good), so false.
bool ReportDropped(const std::filesystem::path& file, const char* kind, const char* items, const Dropped& dropped,
                   bool look, std::optional<std::filesystem::path>& copy) {
    if (look) {
        std::string list;
        for (const std::string& d : dropped) list += (list.empty() ? "" : "; ") + d;
        std::fprintf(stderr, "farmrace: the %s %s holds %s that cannot be used (%s)\n", kind, file.c_str(), items,
                     list.c_str());
        return true;
    }
    std::optional<std::filesystem::path> kept = KeepCopyOfDropped(file, kind, items, dropped);
    if (!kept) return false;
    if (!copy) copy = std::move(kept);
    return true;
}

}  // namespace

DataFileLoad LoadDataFile(const std::filesystem::path& file, const char* kind, const char* fresh, const char* items,
                          bool look, const std::function<Dropped(const std::string&)>& parse) {
    DataFileLoad load;
    load.readOnly = look;
    if (!look) {
        RemoveStaleTemporaries(file);
        RemoveStaleTemporaries(BackupOf(file));
    }
    std::string why;
    Dropped dropped;
    const Outcome outcome = Try(file, parse, why, dropped);
    if (outcome == Outcome::Parsed) {
        if (!dropped.empty()) {
            load.readOnly = !ReportDropped(file, kind, items, dropped, look, load.movedAside) || look;
        }
        return load;
    }

    const std::filesystem::path backup = BackupOf(file);
    std::string backupWhy;
    const Outcome fallback = Try(backup, parse, backupWhy, dropped);
    load.fromBackup = fallback == Outcome::Parsed;
    if (outcome == Outcome::Missing && fallback == Outcome::Missing) return load;  // a first run
    load.rewrite = true;

    const std::string source = load.fromBackup ? "used its last good copy " + backup.string()
                                               : std::string("started with ") + fresh;
    if (outcome == Outcome::Missing) {
        std::fprintf(stderr, "farmrace: the %s %s is missing; %s\n", kind, file.c_str(), source.c_str());
    } else if (outcome == Outcome::Unreadable || look) {
        load.readOnly = true;
        std::fprintf(stderr, "farmrace: the %s %s %s (%s); %s and left it untouched\n", kind, file.c_str(),
                     outcome == Outcome::Unreadable ? "cannot be read" : "is damaged", why.c_str(), source.c_str());
    } else if ((load.movedAside = MoveAside(file))) {
        std::fprintf(stderr, "farmrace: the %s %s is damaged (%s); kept it as %s and %s\n", kind, file.c_str(), why.c_str(),
                     load.movedAside->c_str(), source.c_str());
    } else {
        load.readOnly = true;
        std::fprintf(stderr, "farmrace: the %s %s is damaged (%s) and cannot be moved aside; %s and left it untouched\n",
                     kind, file.c_str(), why.c_str(), source.c_str());
    }
    if (!dropped.empty() && !ReportDropped(backup, kind, items, dropped, load.readOnly, load.movedAside))
        load.readOnly = true;
    return load;
}

}  // namespace engine
