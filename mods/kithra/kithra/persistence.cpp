/*
 * Keeps three things in step for each character: its own file, its entry in the index of names and
 * owners, and the live object in the world. A new object is made first, because the file records
 * its serial; once the writing has succeeded, install removes other objects of the same name. If a
 * write fails on the way, the new object is removed again. Copies that turn up later are judged by
 * is_outdated against the file and the index.
 */
#include "mods/kithra/kithra/kithra.h"

namespace ostwyn::kithra {
namespace {

std::string index_file() {
    return concat(KITHRA_DATADIR, "/index.txt");
}

std::string character_file(std::string_view npc_name) {
    return concat(KITHRA_DATADIR, "/", npc_name, ".npc");
}

}  // namespace

void Kithra::read_index() {
    // Asked before anything is written, since replace_index creates the file. An index that exists
    // but cannot be read is rebuilt; where there is none, the index in memory is written as it
    // stands.
    const bool is_new_world = !engine.files.exists(index_file());
    if (const auto stored = engine.files.read_table(index_file())) {
        for (const auto& [npc_name, owner] : stored->table()) index_[npc_name] = owner.text().value_or("");
        return;
    }
    if (!is_new_world) rebuild_index();
    if (!replace_index(index_)) engine.log.error("Failed to write the NPC index");
}

void Kithra::rebuild_index() {
    for (const std::filesystem::path file : engine.files.list(KITHRA_DATADIR)) {
        const std::string npc_name = file.stem();
        if (file.extension() != ".npc" || !get_valid_npc_name(npc_name)) continue;
        const Value stored = engine.files.read_table(character_file(npc_name)).value_or(Value());
        // A character file that cannot be read, or that names no owner, adds no entry.
        if (const auto owner = stored["owner"].text()) index_[npc_name] = *owner;
    }
    engine.log.action("The NPC index is rebuilt from the character files.");
}

bool Kithra::replace_index(Index index) {
    // The file goes first, so index_ does not change when the write fails. Callers pass a changed
    // copy and need not undo anything.
    if (!engine.files.write_table(index_file(), Value::Table(index.begin(), index.end()))) return false;
    index_ = std::move(index);
    return true;
}

Npc* Kithra::get_npc_entity(std::string_view npc_name) const {
    if (!get_valid_npc_name(npc_name)) return nullptr;
    // Searches the live objects only, so null does not mean that the name is free; the index tells
    // that.
    for (const Object& object : engine.objects.entities())
        if (Npc* npc = object.entity<Npc>(); npc != nullptr && npc->npc_name == npc_name) return npc;
    return nullptr;
}

Npc* Kithra::spawn(std::string_view kind, const Origin& origin, const std::string& npc_name,
                   const std::string& owner) {
    if (!get_valid_npc_name(npc_name) || owner.empty() || index_.contains(npc_name)) return nullptr;
    NpcRecord record{.name = std::string(kind), .npc_name = npc_name, .owner = owner, .origin = origin};
    Npc* npc = add_object(record);
    if (npc == nullptr) return nullptr;
    // The object has to carry its record before save, which writes the object's own data and
    // serial.
    npc->assume(std::move(record));

    Index with_name = index_;
    with_name[npc_name] = owner;
    if (!save(*npc)) {
        engine.log.error("Failed to save NPC ", npc_name);
    } else if (!replace_index(std::move(with_name))) {
        engine.log.error("Failed to add ", npc_name, " to NPC index");
        // Without this, a file would remain for a name that the index does not know, and a later
        // rebuild would bring it back.
        engine.files.remove(character_file(npc_name));
    } else {
        install(*npc);
        return npc;
    }
    npc->object.remove();
    return nullptr;
}

bool Kithra::load(const std::string& npc_name, std::optional<Vec3> position) {
    if (!get_valid_npc_name(npc_name)) {
        engine.log.error("Attempt to load invalid NPC");
        return false;
    }
    // An unreadable file becomes an empty value, which has no owner, so record_from rejects it and
    // the load fails.
    Value file = engine.files.read_table(character_file(npc_name)).value_or(Value());
    auto record = record_from(file, position);
    // record_from prefers the stored position, so a position given by the caller has to be set
    // afterwards.
    if (record && position) record->origin.pos = *position;

    if (Npc* npc = record ? add_object(*record) : nullptr) {
        // Until the file names the new copy, the old one is the one that counts.
        file.set("serial", npc->object.serial());
        if (engine.files.write_table(character_file(npc_name), file)) {
            // The character's file does not hold this name, so it is filled in before the object
            // takes over the record.
            record->npc_name = npc_name;
            npc->assume(std::move(*record));
            install(*npc);
            return true;
        }
        // The file could not be given the new serial, so the new object goes and an existing copy
        // stays in charge.
        npc->object.remove();
    }
    engine.log.error("Failed to load ", npc_name);
    return false;
}

bool Kithra::save(const Npc& npc) {
    if (!npc.is_valid()) {
        engine.log.error("Attempt to save invalid NPC");
        return false;
    }
    if (engine.files.write_table(character_file(npc.npc_name), to_file(npc.record(), npc.object.serial())))
        return true;
    engine.log.error("Failed to save NPC ", npc.npc_name);
    return false;
}

bool Kithra::delete_(const std::string& npc_name) {
    if (!get_valid_npc_name(npc_name)) return false;
    // The index goes first: if it cannot be written, the character and its file are still whole. A
    // name that is not in the index skips the write, and its file is removed all the same.
    if (Index without_name = index_; without_name.erase(npc_name) > 0 && !replace_index(without_name)) {
        engine.log.error("Failed to remove ", npc_name, " from NPC index");
        return false;
    }
    clear(npc_name);
    engine.files.remove(character_file(npc_name));
    return true;
}

bool Kithra::is_outdated(std::string_view npc_name, const Object& copy) {
    // Any live object of this name counts here, so the question must be asked before the copy
    // itself bears the name.
    if (get_npc_entity(npc_name) != nullptr) return true;
    const auto file = engine.files.read_table(character_file(npc_name));
    // A name that is still in the index has not been deleted: it has only lost its file.
    if (!file) return !index_.contains(npc_name);
    const Value& serial = (*file)["serial"];
    // With serial 12 in the file, a copy with serial 9 is outdated. A file without a serial
    // outdates nobody.
    return !serial.is_nil() && serial != Value(copy.serial());
}

Npc* Kithra::add_object(const NpcRecord& record) const {
    // Only the kind and the position are used here; the caller has to hand over the rest of the
    // record with assume.
    if (!kinds_.contains(record.name)) return nullptr;
    return engine.objects.spawn(record.name, record.origin.pos).entity<Npc>();
}

void Kithra::install(Npc& npc) const {
    // The name and the origin are read from the character, so assume must have run before. With
    // null as the spared one, remove_copies would remove this object as well.
    remove_copies(npc.npc_name, &npc);
    npc.object.set_yaw(npc.origin.yaw);
    npc.add_nametag();
}

void Kithra::remove_copies(std::string_view npc_name, const Npc* spared) const {
    if (!get_valid_npc_name(npc_name)) return;
    for (const Object& object : engine.objects.entities()) {
        const Npc* npc = object.entity<Npc>();
        if (npc != nullptr && npc != spared && npc->npc_name == npc_name) object.remove();
    }
}

}  // namespace ostwyn::kithra
