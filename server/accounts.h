#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>

namespace ostwyn {

/// The players' names and the Argon2id hashes of their passwords, in a file that only its owner can read. Any
/// thread may call it, and several may check passwords at once, while one makes an account.
class Accounts {
public:
    /// How hard a password is to hash. The least is for tests.
    enum class Effort { full, least };

    /// Throws for a file that is there but cannot be read: to start without it would give every name away.
    Accounts(std::filesystem::path file, Effort effort);

    /// What two spellings of one name have in common.
    static std::string key_of(std::string_view name);

    /// Whether the name has an account. It waits for no file to be written.
    bool knows(std::string_view name) const { return find(key_of(name)).has_value(); }
    /// The name as its account spells it, or nothing for a wrong password. A new name gets an account. This
    /// takes a while, and throws when the account cannot be saved.
    std::optional<std::string> log_in(const std::string& name, const std::string& password);

private:
    struct Account {
        std::string name, hash;
    };
    /// Those who read the accounts wait only while one is added to them, and not while it is saved.
    struct Locks {
        std::shared_mutex reading;
        std::mutex writing;
    };

    std::optional<Account> find(const std::string& key) const;
    std::string hash_of(const std::string& password) const;
    /// With `writing` held.
    void add(Account account);

    std::filesystem::path file_;
    Effort effort_;
    std::map<std::string, Account> accounts_;
    std::unique_ptr<Locks> locks_ = std::make_unique<Locks>();
};

/// A secret that nobody can guess, safe in an address.
std::string new_token();
/// Takes the same time wherever the two differ.
bool is_same_secret(std::string_view a, std::string_view b);

}  // namespace ostwyn
