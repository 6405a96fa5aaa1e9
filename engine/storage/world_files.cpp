/*
 * Gives packages files by name and keeps their content in the database too, so that both can be
 * brought back to one moment after a crash. Before a file's first change its old content is
 * committed; a write then replaces the file at once, and its name waits in `changed_` until
 * `record_changes` hands the content to a save. A removal touches the disk last, in
 * `carry_out_removals`, once that save is committed. At the start, `reconcile` compares the
 * records with the disk and settles which of the two stands.
 */
#include "engine/storage/world_files.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/disk.h"
#include "engine/storage/records.h"

namespace ostwyn {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view set_aside_mark = ".set-aside-";

RecordKey stopped_key() {
    return {shelf::world, "stopped"};
}

/// The one spelling of a name that stays inside the folder; empty for any other.
std::string plain_form(std::string_view name) {
    const std::vector<std::string> parts = split(name, "/");
    // An absolute name would replace the folder when joined to it, and a NUL would cut the name
    // short in a system call. A `..` is refused even where it stays inside, as in `a/../b`.
    const bool leads_out = name.starts_with('/') || name.find('\0') != std::string_view::npos ||
                           std::ranges::find(parts, "..") != parts.end();
    // So `./a//b` and `a/b` give the same key in `tracked_`, `changed_` and `to_remove_`.
    const std::string plain = fs::path(name).lexically_normal();
    return leads_out || plain.starts_with(database_file) ? "" : plain;
}

bool is_file(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

std::optional<Value> table_in(const std::optional<std::string>& content) {
    if (!content) return std::nullopt;
    std::optional<Value> value = deserialize(std::string_view(*content).substr(0, content->find('\n')));
    return value && (value->is_table() || value->is_list()) ? value : std::nullopt;
}

}  // namespace

WorldFiles::WorldFiles(fs::path folder, Database& database, Log& log)
    : folder_(std::move(folder)), database_(database), log_(log) {
    reconcile();
}

fs::path WorldFiles::path_of(std::string_view name) const {
    const std::string plain = plain_form(name);
    return plain.empty() ? fs::path() : folder_ / plain;
}

bool WorldFiles::exists(std::string_view name) const {
    // A removed file stays on the disk until the save is committed, so the disk alone cannot tell.
    return !to_remove_.contains(plain_form(name)) && is_file(path_of(name));
}

std::vector<std::string> WorldFiles::list(std::string_view folder) const {
    const fs::path inside = folder.empty() ? "." : folder;
    std::vector<std::string> names;
    std::error_code fault;
    for (fs::directory_iterator entry(path_of(inside.string()), fault), end; !fault && entry != end;
         entry.increment(fault)) {
        const std::string name = entry->path().filename();
        const bool is_debris = name.ends_with('~') || name.find(set_aside_mark) != std::string::npos;
        if (!is_debris && exists((inside / name).string())) names.push_back(name);
    }
    std::ranges::sort(names);
    return names;
}

std::optional<std::string> WorldFiles::read(std::string_view name) const {
    return exists(name) ? read_file(path_of(name)) : std::nullopt;
}

std::optional<Value> WorldFiles::read_table(std::string_view name) {
    if (!exists(name)) return std::nullopt;
    if (auto table = table_in(read(name))) return table;

    const std::string plain = plain_form(name);
    const auto tracked = tracked_.find(plain);
    const bool moved = set_aside(plain, "cannot be read");
    std::optional<Value> earlier = tracked == tracked_.end() ? std::nullopt : table_in(tracked->second);
    // Put back only once the bad file has been moved, as it would be overwritten otherwise. The
    // earlier table is returned either way.
    if (moved && earlier) put_back(plain, tracked->second);
    return earlier;
}

bool WorldFiles::write_table(std::string_view name, const Value& table) {
    const std::string plain = plain_form(name);
    if (plain.empty()) return false;
    if (exists(plain) && !table_in(read(plain)) && !set_aside(plain, "cannot be read")) return false;

    // A table on which nothing was set is still nil, which would not read back as a table.
    std::string content = serialize(table.is_nil() ? Value(Value::Table()) : table) + "\n";
    // The old content must be committed before the file changes: after a crash ahead of the next
    // save, `reconcile_file` goes back to it. For a new file the record is empty, and the file is
    // then set aside.
    if (!track(plain) || !write(plain, content)) return false;
    tracked_[plain] = std::move(content);
    changed_.insert(plain);
    // A file written again after its removal must leave this set, or `exists` would deny it and
    // the next `carry_out_removals` would delete it.
    to_remove_.erase(plain);
    return true;
}

void WorldFiles::remove(std::string_view name) {
    if (!exists(name)) return;
    const std::string plain = plain_form(name);
    track(plain);
    tracked_[plain].clear();
    changed_.insert(plain);
    to_remove_.insert(plain);
}

bool WorldFiles::write_document(std::string_view name, std::string_view content) {
    return !plain_form(name).empty() && write(name, content);
}

void WorldFiles::record_changes(Records& records) {
    // Empty content is recorded too: should a crash come before the removal, the next start finds
    // that the file ought to be gone. Of several writes between two saves, the last one counts.
    for (const std::string& name : changed_) records.put({shelf::file, name}, fixed_content(tracked_[name]));
    changed_.clear();
}

void WorldFiles::carry_out_removals() {
    std::erase_if(to_remove_, [this](const std::string& name) {
        std::error_code fault;
        fs::remove(path_of(name), fault);
        // A file that is already gone is no fault; a name whose removal fails stays for the next
        // call.
        return !fault;
    });
}

void WorldFiles::mark_stopped(Records& records) {
    // With a removal outstanding, the next start would take the leftover file for the operator's
    // own and keep it.
    if (to_remove_.empty()) records.put(stopped_key(), fixed_content(""));
}

void WorldFiles::reconcile() {
    const bool stopped = database_.read(stopped_key()).has_value();
    Batch batch;
    // The mark holds for one start: if it stayed, a crash in this run would pass for an orderly
    // stop.
    if (stopped) batch[stopped_key()] = nullptr;

    for (const std::string& name : database_.names_on(shelf::file)) {
        const RecordKey key{shelf::file, name};
        const auto [recorded, is_intact] = database_.read(key).value_or(Record());
        if (!is_intact) {
            log_.error("The record of the world file ", name, " is garbled, so the file stands as it is.");
            batch[key] = nullptr;
            continue;
        }
        std::string content = reconcile_file(name, recorded, stopped);
        if (content != recorded) batch[key] = fixed_content(content);
        if (content.empty())
            batch[key] = nullptr;
        else
            tracked_[name] = std::move(content);
    }
    if (!batch.empty()) database_.commit(batch);
}

std::string WorldFiles::reconcile_file(const std::string& name, const std::string& recorded, bool stopped) {
    const bool present = exists(name);
    const std::optional<std::string> found = read(name);
    if (recorded.empty() ? !present : found == recorded) return recorded;

    // The file stands as it is when the operator has edited or deleted it, or its record is the garbled one.
    const bool readable = table_in(found).has_value();
    const bool record_is_garbled = !recorded.empty() && !table_in(recorded);
    // Say the record holds table A and the file a readable table B. After an orderly stop, B is
    // returned and becomes the record; after a crash, B is set aside and A is put back.
    if ((stopped || record_is_garbled) && (readable || !present)) return found.value_or("");

    const bool cleared =
        !present || set_aside(name, readable ? "differs from the last save" : "cannot be read");
    if (!cleared || (!recorded.empty() && !put_back(name, recorded)))
        throw std::runtime_error(concat("The world file ", name, " cannot be restored."));
    return recorded;
}

bool WorldFiles::track(const std::string& name) {
    if (tracked_.contains(name)) return true;

    // This commit stands apart from the saves, as it says only what was true at the last of them too.
    const std::string content = read(name).value_or("");
    try {
        database_.commit({{{shelf::file, name}, fixed_content(content)}});
    } catch (const std::exception& fault) {
        log_.error("The world file ", name, " cannot be recorded: ", fault.what());
        return false;
    }
    tracked_[name] = content;
    return true;
}

bool WorldFiles::set_aside(const std::string& name, std::string_view reason) {
    std::string aside;
    int number = 0;
    // A rename would replace a file of that name, so the first free number is taken:
    // `a.txt.set-aside-2` when 1 exists.
    do aside = concat(name, set_aside_mark, ++number);
    while (is_file(path_of(aside)));

    std::error_code fault;
    fs::rename(path_of(name), path_of(aside), fault);
    log_.error("The world file ", name, " ", reason,
               fault ? concat(", and cannot be set aside: ", fault.message())
                     : concat(". It is set aside as ", aside, "."));
    return !fault;
}

bool WorldFiles::put_back(const std::string& name, const std::string& content) {
    if (!write(name, content)) return false;
    log_.action("The world file ", name, " is put back as it was last saved.");
    return true;
}

bool WorldFiles::write(std::string_view name, std::string_view content) {
    const fs::path path = path_of(name);
    std::error_code fault;
    fs::create_directories(path.parent_path(), fault);
    if (!fault) fault = replace_file(path, content);
    if (fault) log_.error("The file ", name, " cannot be written: ", fault.message());
    return !fault;
}

}  // namespace ostwyn
