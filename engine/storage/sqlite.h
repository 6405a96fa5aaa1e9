#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// The little of SQLite that the world database uses. Every failure is a std::runtime_error with its cause.
namespace ostwyn::sqlite {

/// For one thread at a time.
class Connection {
public:
    explicit Connection(const std::filesystem::path& file);

    void execute(const char* sql);
    /// Does nothing when a failure has ended the transaction already.
    void roll_back();
    /// Closing usually folds the write-ahead log into the database file.
    void leave_log_on_closing();

private:
    friend class Statement;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> handle_;
};

/// Parameters and columns are all read as plain bytes.
class Statement {
public:
    using Parameters = std::initializer_list<std::string_view>;

    Statement(Connection& connection, const char* sql);

    /// Calls `visit` with the first column of each row.
    void run(Parameters parameters, auto&& visit) {
        bind(parameters);
        while (next_row()) visit(first_column());
    }
    void run(Parameters parameters) {
        run(parameters, [](std::string_view) {});
    }

private:
    void bind(Parameters parameters);
    bool next_row();
    std::string_view first_column();

    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> handle_;
};

}  // namespace ostwyn::sqlite
