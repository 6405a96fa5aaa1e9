/*
 * Checks players' passwords and makes an account when a name is first used. The map in memory,
 * keyed by lower-case name, mirrors the file. Slow hashing and checking happen outside both locks;
 * `writing` lets one account be added at a time, and `reading` guards the map. A new account is
 * saved before it enters the map, so a failed save leaves the map unchanged.
 */
#include "server/accounts.h"

#include <sodium.h>

#include <array>
#include <cctype>
#include <stdexcept>

#include "engine/core/disk.h"
#include "engine/core/text.h"
#include "engine/core/value.h"

namespace ostwyn {
namespace {

// Repeated calls do no harm: sodium_init returns 1 when the library is already set up, and only a
// negative result is a failure.
void prepare_sodium() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

}  // namespace

Accounts::Accounts(std::filesystem::path file, Effort effort) : file_(std::move(file)), effort_(effort) {
    prepare_sodium();
    if (!std::filesystem::exists(file_)) return;

    const Value hashes = deserialize(read_file(file_).value_or("")).value_or(Value());
    if (!hashes.is_table())
        throw std::runtime_error(concat(file_.string(), ": the passwords cannot be read"));
    for (const auto& [name, hash] : hashes.table())
        accounts_[key_of(name)] = {name, hash.text().value_or("")};
}

std::string Accounts::key_of(std::string_view name) {
    std::string key;
    // The letter is unsigned because std::tolower is undefined for negative values other than EOF.
    // "Bob" and "BOB" both give "bob".
    for (unsigned char letter : name) key += static_cast<char>(std::tolower(letter));
    return key;
}

std::optional<std::string> Accounts::log_in(const std::string& name, const std::string& password) {
    const std::string key = key_of(name);
    std::optional<Account> account = find(key);
    if (!account) {
        // Hashed before the lock is taken, so that others who make accounts do not wait for it. If
        // the name turns out to be taken, this hash is dropped and the password is checked below
        // like any other.
        std::string hash = hash_of(password);
        const std::scoped_lock writing(locks_->writing);
        // Another check may have made it meanwhile, with a password of its own.
        account = find(key);
        if (!account) {
            add({name, std::move(hash)});
            return name;
        }
    }
    // The stored string carries its own salt and cost, so hashes made with either effort can be
    // checked.
    if (crypto_pwhash_str_verify(account->hash.c_str(), password.data(), password.size()) != 0)
        return std::nullopt;
    return account->name;
}

std::optional<Accounts::Account> Accounts::find(const std::string& key) const {
    const std::shared_lock reading(locks_->reading);
    const auto found = accounts_.find(key);
    if (found == accounts_.end()) return std::nullopt;
    // Copied while the lock is held, so the caller keeps no reference into the map.
    return found->second;
}

std::string Accounts::hash_of(const std::string& password) const {
    const bool full = effort_ == Effort::full;
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    if (crypto_pwhash_str_alg(hash.data(), password.data(), password.size(),
                              full ? crypto_pwhash_OPSLIMIT_INTERACTIVE : crypto_pwhash_OPSLIMIT_MIN,
                              full ? crypto_pwhash_MEMLIMIT_INTERACTIVE : crypto_pwhash_MEMLIMIT_MIN,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("no memory to hash a password");
    return hash.data();
}

void Accounts::add(Account account) {
    // Only the writer changes them, so it may read them without the lock.
    Value::Table hashes{{account.name, account.hash}};
    for (const auto& [key, other] : accounts_) hashes[other.name] = other.hash;

    if (const auto fault = replace_file(file_, serialize(hashes), Readers::owner_only))
        throw std::runtime_error(concat(file_.string(), ": ", fault.message()));
    // The key is made before the account is moved from. The scoped_lock takes the shared mutex
    // exclusively, so readers wait just for the insertion.
    std::string key = key_of(account.name);
    const std::scoped_lock reading(locks_->reading);
    accounts_.insert_or_assign(std::move(key), std::move(account));
}

std::string new_token() {
    prepare_sodium();
    // 16 random bytes become 32 hexadecimal digits, and the array has one place more for the
    // closing null.
    std::array<unsigned char, 16> bytes{};
    std::array<char, 2 * bytes.size() + 1> digits{};
    randombytes_buf(bytes.data(), bytes.size());
    return sodium_bin2hex(digits.data(), digits.size(), bytes.data(), bytes.size());
}

bool is_same_secret(std::string_view a, std::string_view b) {
    // sodium_memcmp needs equal lengths, so a difference in length is answered at once.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace ostwyn
