/*
 * Wraps a SQLite connection and its statements in owning handles and turns error codes into
 * exceptions. A run of a statement binds its parameters, then steps through the rows until a reset
 * ends it.
 */
#include "engine/storage/sqlite.h"

#include <sqlite3.h>

#include <stdexcept>

namespace ostwyn::sqlite {
namespace {

void check(int status) {
    if (status != SQLITE_OK) throw std::runtime_error(sqlite3_errstr(status));
}

}  // namespace

Connection::Connection(const std::filesystem::path& file) : handle_(nullptr, sqlite3_close) {
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(
        file.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Owned before the check, since SQLite usually gives a handle to close even when opening
    // fails.
    handle_.reset(opened);
    check(status);
}

void Connection::execute(const char* sql) {
    check(sqlite3_exec(handle_.get(), sql, nullptr, nullptr, nullptr));
}

void Connection::roll_back() {
    sqlite3_exec(handle_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Connection::leave_log_on_closing() {
    sqlite3_db_config(handle_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

Statement::Statement(Connection& connection, const char* sql) : handle_(nullptr, sqlite3_finalize) {
    sqlite3_stmt* prepared = nullptr;
    check(sqlite3_prepare_v2(connection.handle_.get(), sql, -1, &prepared, nullptr));
    handle_.reset(prepared);
}

void Statement::bind(Parameters parameters) {
    // An exception from `visit` can leave the last run unfinished, and SQLite refuses to bind to a
    // running statement.
    sqlite3_reset(handle_.get());
    int index = 0;
    for (const std::string_view bytes : parameters) {
        // A null pointer would bind NULL.
        const char* start = bytes.empty() ? "" : bytes.data();
        // SQLITE_STATIC makes no copy, so the bytes must stay in place for the whole run.
        check(sqlite3_bind_blob64(handle_.get(), ++index, start, bytes.size(), SQLITE_STATIC));
    }
}

bool Statement::next_row() {
    if (sqlite3_step(handle_.get()) == SQLITE_ROW) return true;
    // Reset returns the error of a failed step, and SQLITE_OK after the last row.
    check(sqlite3_reset(handle_.get()));
    return false;
}

std::string_view Statement::first_column() {
    // The view holds only until the next step or reset.
    const auto* start = static_cast<const char*>(sqlite3_column_blob(handle_.get(), 0));
    return {start, static_cast<std::size_t>(sqlite3_column_bytes(handle_.get(), 0))};
}

}  // namespace ostwyn::sqlite
