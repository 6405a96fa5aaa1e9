/*
 * Compares what the sources include, what the targets link and what the load order names with a
 * table of targets, and returns each breach as a sentence. read_targets turns the table into
 * records, and faults gives them to a Checkout made for that one call. Its constructor indexes the
 * targets and sets aside the links that the rooms refuse. The checks then run in a fixed order,
 * starting with the search for unbuilt folders, because later checks ask what it found. They share
 * one list of faults, and lookups that recur are kept in maps as long as the Checkout lives.
 */
#include "tests/rooms/rooms.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace ostwyn::rooms {
namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

const std::string load_order_file = "mods/load_order.cpp";

// Reads in binary so that line ends arrive as they are stored, which is why without_comments
// handles "\r\n" itself. A file that can't be opened gives an empty string, and so no includes and
// no commands.
std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The names come in the order of the set, which is sorted, so a fault reads the same on each run:
// b and a joined with " or " give "a or b".
std::string joined(const Names& names, std::string_view between) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : std::string(between)) + name;
    return text;
}

// Wider than what the build accepts, so that check_extensions can find a file under one of the
// other endings and ask for a new name. The comparison respects case.
const Names source_extensions{".cpp", ".cc", ".cxx", ".c++", ".cp", ".c"};
const Names header_extensions{".h", ".hh", ".hpp", ".hxx", ".h++", ".inl", ".ipp", ".tpp"};

// Only the last ending counts, with its dot: "a.test.cpp" gives ".cpp".
bool is_code(const fs::path& file) {
    const std::string extension = file.extension().string();
    return source_extensions.contains(extension) || header_extensions.contains(extension);
}

/// An `#include` as the preprocessor reads it.
struct Include {
    // As written between the delimiters; Checkout::resolve turns it into a file.
    std::string path;
    bool angled = false;
};

// The cast is needed because isalnum is undefined for a negative char, which a byte above 127 can
// be.
bool is_word(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

/// The word that ends where the text ends, such as a literal's prefix.
std::string_view word_before(std::string_view text) {
    // The result is a view into the text that was passed, so it must not be used once that text
    // has changed. It is empty where the text ends in anything but a word.
    std::size_t start = text.size();
    while (start > 0 && is_word(text[start - 1])) --start;
    return text.substr(start);
}

/// Whether the code so far ends in a line of `#include` and nothing more, so that a header name comes next.
bool opens_header_name(std::string_view code) {
    static const std::regex directive(R"re(\s*#\s*include\s*)re");
    const std::size_t start = code.rfind('\n');
    const std::string_view line = code.substr(start == std::string_view::npos ? 0 : start + 1);
    return std::regex_match(line.begin(), line.end(), directive);
}

/// The file with lines that a backslash joins made one, and each comment made a space, keeping the lines that
/// it spanned so that a directive after it still starts its line. Literals and header names are copied whole,
/// so that what they hold starts no comment.
std::string without_comments(std::string_view source) {
    // Lines are joined in a pass of their own before comments are looked for, since a backslash at
    // the end of a `//` line carries the comment on to the next line, and a directive may itself
    // be split.
    std::string text;
    for (std::size_t at = 0; at < source.size(); ++at) {
        if (source[at] == '\\' && source.substr(at + 1, 1) == "\n") {
            // Steps on to the newline, and the loop's own increment steps past it. A backslash
            // that ends the file gets an empty substr above and is copied.
            ++at;
            continue;
        }
        if (source[at] == '\\' && source.substr(at + 1, 2) == "\r\n") {
            at += 2;
            continue;
        }
        text += source[at];
    }

    std::string code;
    // Stands in for text that is dropped: only its newlines are kept.
    const auto copy_lines = [&](std::size_t from, std::size_t to) {
        code.append(static_cast<std::size_t>(std::count(text.begin() + from, text.begin() + to, '\n')), '\n');
    };
    // The loop has no increment, so each branch must move `at` forward itself.
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view rest = std::string_view(text).substr(at);
        if (rest.starts_with("//")) {
            // Stops at the newline without taking it, so that the last branch copies it and the
            // next line stays a line of its own.
            at = std::min(text.find('\n', at), text.size());
            code += ' ';
        } else if (rest.starts_with("/*")) {
            const std::size_t end = std::min(text.find("*/", at + 2), text.size() - 2) + 2;
            // The newlines go in before the space, so that what follows the comment stands on the
            // last of the lines it spanned.
            copy_lines(at, end);
            code += ' ';
            at = end;
        } else if (rest[0] == '<' && opens_header_name(code)) {
            // A header name ends at '>' or, failing that, with its line. Copying it whole keeps a
            // "//" inside it from being taken for a comment.
            const std::size_t end = std::min(text.find_first_of(">\n", at), text.size());
            const std::size_t stop = end < text.size() && text[end] == '>' ? end + 1 : end;
            code.append(text, at, stop - at);
            at = stop;
        } else if (const std::string_view prefix = word_before(code);
                   rest[0] == '"' &&
                   (prefix == "R" || prefix == "LR" || prefix == "uR" || prefix == "UR" || prefix == "u8R")) {
            // The delimiter lies between the quote and the parenthesis. For R"re(x)re" the quote
            // is at 1 and the parenthesis at 4, so the delimiter is "re" and the search is for
            // `)re"`, found at 6.
            const std::size_t open = text.find('(', at);
            const std::size_t end =
                open == std::string::npos
                    ? text.size()
                    : std::min(text.find(")" + text.substr(at + 1, open - at - 1) + "\"", open), text.size());
            // The contents are dropped, so a line of `#include` inside a raw string is not read as
            // a directive.
            copy_lines(at, end);
            // Moves past the closing quote: in the example above it is at 9, so `at` becomes 10.
            // Without a closing quote, min gives size - 1, and adding 1 ends the loop.
            at = std::min(text.find('"', end), text.size() - 1) + 1;
        } else if (rest[0] == '"' || (rest[0] == '\'' && (prefix.empty() || !std::isdigit(prefix[0])))) {
            // A quote after a number's digits separates them.
            std::size_t end = at + 1;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal. A newline does end it, so that an unclosed quote costs no more than the
            // rest of its line.
            while (end < text.size() && text[end] != rest[0] && text[end] != '\n')
                end += text[end] == '\\' ? 2 : 1;
            // Takes in the closing quote if there is one. The outer min is for a backslash at the
            // very end of the text, whose step of two goes past it.
            end = std::min(end + (end < text.size() && text[end] == rest[0] ? 1 : 0), text.size());
            code.append(text, at, end - at);
            at = end;
        } else {
            // Also takes the newline left by a `//` comment and the quote in 1'000, where the word
            // before it starts with a digit.
            code += rest[0];
            ++at;
        }
    }
    return code;
}

// No condition is evaluated, so an include counts under whatever `#if` it stands. One that names a
// macro matches neither form and is skipped.
std::vector<Include> includes_of(std::string_view source) {
    // The first group holds a quoted path and the second one in angle brackets. Which of them
    // matched decides `angled` below.
    const std::regex directive(R"re(^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>))re");
    std::vector<Include> found;
    std::istringstream lines(without_comments(source));
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, directive)) continue;
        found.push_back(match[1].matched ? Include{match.str(1)} : Include{match.str(2), true});
    }
    return found;
}

/// A command of a CMakeLists.txt: the line that it starts on, its first argument and every name in its
/// arguments, as those of `engine/storage` or `$<BUILD_INTERFACE:server>`.
struct Command {
    // Counted from 1, to be printed after the file's name in a fault.
    int line = 0;
    // The whole first argument, not split into names; empty if the command has none.
    std::string first;
    Names names;
};

// What is left out here splits an argument into names: '/', ':', '<', '$' and braces among others.
bool is_name(char c) {
    return is_word(c) || c == '.' || c == '+' || c == '-';
}

// A scan, not an evaluation: a word followed by an opening parenthesis counts as a command
// wherever it stands, and variables and conditions are left as they are written. The helpers share
// `at` and `line` and move both together.
std::vector<Command> commands_of(std::string_view text) {
    std::vector<Command> found;
    int line = 1;
    std::size_t at = 0;
    // Counts the newlines it passes, so any step that may cross one must go through here or later
    // line numbers fall behind. An `end` past the text, npos included, is cut to its size.
    const auto skip_to = [&](std::size_t end) {
        end = std::min(end, text.size());
        line += static_cast<int>(std::count(text.begin() + at, text.begin() + end, '\n'));
        at = end;
    };
    // The length of an opening bracket such as "[==[" at `from`, or 0.
    const auto bracket = [&](std::size_t from) -> std::size_t {
        // "[==[" gives 4: two brackets and two equals signs. The sizes are tested again below
        // because `from` may lie at the very end of the text.
        std::size_t end = from + 1;
        while (end < text.size() && text[end] == '=') ++end;
        return from < text.size() && text[from] == '[' && end < text.size() && text[end] == '['
                   ? end + 1 - from
                   : 0;
    };
    const auto skip_bracket = [&](std::size_t open) {
        // The opening's length less its two brackets is the number of equals signs that the close
        // must repeat: 4 gives "]==]". If no such close follows, the rest of the text is skipped.
        const std::string close = "]" + std::string(open - 2, '=') + "]";
        const std::size_t end = text.find(close, at + open);
        skip_to(end == std::string_view::npos ? text.size() : end + close.size());
    };
    const auto skip_comment = [&] {
        if (const std::size_t open = bracket(at + 1)) {
            // Leaves the '#' behind, for skip_bracket takes `at` to be on the opening bracket.
            ++at;
            skip_bracket(open);
        } else {
            skip_to(text.find('\n', at));
        }
    };
    while (at < text.size()) {
        if (text[at] == '#') {
            skip_comment();
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(text[at])) && text[at] != '_') {
            // Goes through skip_to because the character may be a newline.
            skip_to(at + 1);
            continue;
        }
        // Takes the line now, before the arguments move `line` on.
        Command command{.line = line};
        while (at < text.size() && is_word(text[at])) ++at;
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
        // A word with no parenthesis after it is no command. `at` already stands past the word, so
        // the loop still gets on.
        if (at == text.size() || text[at] != '(') continue;
        ++at;
        std::string argument;
        const auto end_argument = [&] {
            if (argument.empty()) return;
            // An empty quoted argument is not counted, so `first` is the first argument with any
            // text.
            if (command.first.empty()) command.first = argument;
            for (std::size_t start = 0; start < argument.size();) {
                std::size_t end = start;
                while (end < argument.size() && is_name(argument[end])) ++end;
                if (end > start) command.names.insert(argument.substr(start, end - start));
                // Skips the character that ended the name as well, as it can't be part of one.
                start = end + 1;
            }
            argument.clear();
        };
        // Parentheses may nest, as in `if((A) AND B)`, so the command ends where the depth returns
        // to 0 or where the text ends.
        for (int depth = 1; at < text.size() && depth > 0;) {
            const char c = text[at];
            if (c == '(' || c == ')') {
                end_argument();
                depth += c == '(' ? 1 : -1;
                ++at;
            } else if (c == '#' && argument.empty()) {
                skip_comment();
            } else if (const std::size_t open = argument.empty() ? bracket(at) : 0) {
                // A bracket argument is skipped whole and adds no names.
                skip_bracket(open);
            } else if (c == '"') {
                std::size_t end = at + 1;
                while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
                // Quoted text joins whatever stands directly before and after it, with escapes
                // kept as written. The min covers an unclosed quote, where `end` can pass the end
                // of the text.
                argument.append(text.substr(at + 1, std::min(end, text.size()) - at - 1));
                skip_to(end + 1);
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                end_argument();
                skip_to(at + 1);
            } else {
                argument += c;
                ++at;
            }
        }
        // Matters only when the text ends before the closing parenthesis; otherwise that
        // parenthesis has already ended the last argument.
        end_argument();
        found.push_back(std::move(command));
    }
    return found;
}

/// The rooms of the checkout, in the order in which includes may point: each includes only those before it.
int rank_of_room(std::string_view room) {
    if (room == "engine") return 0;
    if (room == "mods") return 1;
    if (room == "server") return 2;
    // These share a rank, and against_direction refuses only a higher one, so they may include
    // each other.
    if (room == "tools" || room == "tests" || room == "bench" || room == "client") return 3;
    // No room. Callers rely on this being below 0: check_includes to tell outside headers,
    // against_direction to let such targets pass.
    return -1;
}

// A path without a slash comes back whole, since find then gives npos: "engine/storage" gives
// "engine", and "vector" gives "vector".
std::string first_folder(std::string_view path) {
    return std::string(path.substr(0, path.find('/')));
}

/// How a fault names those of a room.
std::string people_of(const std::string& room) {
    if (room == "engine") return "the engine";
    if (room == "mods") return "packages";
    if (room == "server") return "the server";
    if (room == "bench") return "benchmarks";
    return room;
}

// Set after "for" or "but" in a fault, so it starts in lower case and has no full stop.
const std::string one_way =
    "includes point one way, from the server to the packages to the engine, with tools, tests and benchmarks "
    "above them all";

// Holds the table and what is worked out from it for one run. The maps are not refreshed, so the
// checkout's files must stay as they are while it works.
class Checkout {
public:
    Checkout(fs::path root, const std::vector<Target>& targets) : root_(std::move(root)) {
        // Each target is copied, because `made` may be filled in before it is stored.
        for (Target target : targets) {
            // A package must have at least one folder, and its own folder must come first: this
            // line and several of the faults take folders.front() without asking.
            if (target.made.empty() && !target.package.empty())
                target.made = target.folders.front() + "/CMakeLists.txt";
            // If two targets share a name, the first is kept.
            targets_.emplace(target.name, std::move(target));
        }
        // A second loop, because refusal needs both ends of a link and a target may link one that
        // comes later in the table.
        for (const auto& [name, target] : targets_) {
            for (const std::string& source : target.sources) compiled_by_[source].insert(target.name);
            // A link against the rooms is told as such, so it opens no room and closes no ring.
            auto& allowed = allowed_[name];
            // A linked name that is no target stays in the list; those who follow it look it up
            // and pass over it. The entry made above exists even for a target without links, which
            // allowed_.at() counts on.
            for (const std::string& linked : target.links) {
                const auto other = targets_.find(linked);
                if (other == targets_.end() || !refusal(target, other->second)) allowed.push_back(linked);
            }
        }
    }

    std::vector<std::string> faults() {
        // Must come before check_includes and check_package_folders, which read the sets it fills.
        // Run later, they would find both empty.
        find_unbuilt_folders();
        const Names code = files();
        for (const std::string& file : code) check_includes(file);
        check_links();
        check_extensions(code);
        check_package_folders();
        check_load_order();
        // Moves the list out, so a second call would not bring the same faults again.
        return std::move(faults_);
    }

private:
    /// Every source of a target and every file of code in the targets' folders.
    Names files() const {
        // A set, so that a source which also lies in a target's folder is checked once.
        Names found;
        for (const auto& [name, target] : targets_) {
            found.insert(target.sources.begin(), target.sources.end());
            for (const std::string& folder : target.folders) {
                // "ROOT" is a word of the table and not a folder to walk; a target there adds only
                // its sources. An entry that is a file or does not exist is passed over as well.
                if (folder == "ROOT" || !fs::is_directory(root_ / folder)) continue;
                for (const fs::path& file : fs::recursive_directory_iterator(root_ / folder))
                    if (is_code(file)) found.insert(file.lexically_relative(root_).generic_string());
            }
        }
        return found;
    }

    /// The targets with the longest folder (or file) that holds the file. Where several share the folder,
    /// those that compile the source of the same stem beside it, if any do.
    Names owners(const std::string& file) const {
        Names found;
        // Starts below 0 so that ROOT, whose length is 0, can still win when nothing longer holds
        // the file.
        std::ptrdiff_t longest = -1;
        for (const auto& [name, target] : targets_)
            for (const std::string& folder : target.folders) {
                // The slash keeps "engine/net" from holding "engine/network/a.h".
                const bool holds = folder == "ROOT" || file == folder || file.starts_with(folder + "/");
                const std::ptrdiff_t length = folder == "ROOT" ? 0 : std::ssize(folder);
                if (!holds || length < longest) continue;
                // A longer folder displaces those found before it, while one of equal length joins
                // them. For mods/shop/ui/a.h, "mods/shop/ui" with 12 characters displaces
                // "mods/shop" with 9.
                if (length > longest) found.clear();
                longest = length;
                found.insert(name);
            }
        if (found.size() < 2) return found;
        // For engine/a.h this asks who compiles engine/a.cpp.
        const auto compilers = compiled_by_.find(fs::path(file).replace_extension(".cpp").generic_string());
        return compilers == compiled_by_.end() ? found : compilers->second;
    }

    /// A target and what it passes on, and so on down.
    void add_passed(const std::string& name, Names& into) const {
        const auto target = targets_.find(name);
        // A name that is already in the set ends the descent, so targets that pass on each other
        // don't loop.
        if (target == targets_.end() || !into.insert(name).second) return;
        for (const std::string& passed : target->second.passes) add_passed(passed, into);
    }
    // A target sees itself, what it links and what those pass on, but not what they merely link.
    // If A links B, and B passes C and links D without passing it, A sees A, B and C.
    Names visible_to(const std::string& name) {
        if (const auto known = visible_.find(name); known != visible_.end()) return known->second;
        Names visible{name};
        for (const std::string& linked : targets_.at(name).links) add_passed(linked, visible);
        return visible_[name] = visible;
    }

    /// As the compiler finds an include: a quoted one beside the file first, then from the top; one in angle
    /// brackets only from the top, for the top is the one folder of the checkout on the path.
    std::optional<std::string> resolve(const std::string& file, const Include& include) const {
        std::vector<fs::path> candidates{fs::path(include.path)};
        if (!include.angled)
            candidates.insert(candidates.begin(), fs::path(file).parent_path() / include.path);
        for (const fs::path& candidate : candidates) {
            // Folds "mods/a/../b/x.h" into "mods/b/x.h", since owners and compiled_by_ compare
            // paths as text.
            const fs::path normal = candidate.lexically_normal();
            if (fs::is_regular_file(root_ / normal)) return normal.generic_string();
        }
        // Found nowhere in the checkout, as with a header of the standard library.
        return std::nullopt;
    }

    /// Every target that a target links, and what those link, and so on down.
    const Names& reached_by(const std::string& name) {
        // Walks allowed_ and not the raw links, so a link that the rooms refuse adds nothing. The
        // target's own name is in the result only if a ring of links leads back to it.
        if (const auto known = reached_.find(name); known != reached_.end()) return known->second;
        Names reached;
        std::vector<std::string> next{name};
        while (!next.empty()) {
            const auto target = targets_.find(next.back());
            next.pop_back();
            if (target == targets_.end()) continue;
            for (const std::string& linked : allowed_.at(target->first))
                if (reached.insert(linked).second) next.push_back(linked);
        }
        // References into a std::map outlive later insertions, so callers may hold this one while
        // they ask about other targets, as check_links does.
        return reached_[name] = std::move(reached);
    }

    // Only the first folder decides. A target at the top, or with no folder, has the empty room,
    // whose rank is -1.
    static std::string room_of(const Target& target) {
        return target.folders.empty() || target.folders.front() == "ROOT"
                   ? ""
                   : first_folder(target.folders.front());
    }

    /// Why the one direction of the rooms forbids `from` to include or link `to`, if it does.
    static std::optional<std::string> against_direction(const Target& from, const Target& to) {
        const std::string from_room = room_of(from), to_room = room_of(to);
        const int from_rank = rank_of_room(from_room), to_rank = rank_of_room(to_room);
        // Equal or lower ranks pass, and so does a target outside the rooms. Engine (0) to mods
        // (1) is refused; tests (3) to client (3) is not.
        if (from_rank < 0 || to_rank <= from_rank) return std::nullopt;
        if (from_room == "engine" && to_room == "mods")
            return "the engine names no package, for " + one_way +
                   "; a package hands the engine what it is to call back";
        if (from_room == "mods" && to_room == "server")
            return "packages may not call the server, for " + one_way;
        return people_of(from_room) + " may not include " + people_of(to_room) + ", for " + one_way;
    }

    /// Why a package may not link `to`, if `to` is neither a package nor of the engine.
    static std::optional<std::string> outside_package(const Target& from, const Target& to) {
        // Catches what the ranks let through: another target in mods/ that is no package, or one
        // in a folder that is no room.
        if (from.package.empty() || !to.package.empty() || room_of(to) == "engine" || room_of(to).empty())
            return std::nullopt;
        return "a package links only the engine and the packages that it calls";
    }

    // The direction is asked first, so that its reason is the one told when both apply.
    static std::optional<std::string> refusal(const Target& from, const Target& to) {
        if (auto why = against_direction(from, to)) return why;
        return outside_package(from, to);
    }

    // Used before a fault suggests a link, so that the advice leads to no new fault: not a link to
    // itself, to a program, against the rooms, or one that closes a ring.
    bool may_link(const Target& from, const Target& to) {
        return from.name != to.name && !to.program && !refusal(from, to) &&
               !reached_by(to.name).contains(from.name);
    }

    /// What may be done in place of linking a program, which no target can link: link its library instead.
    std::string instead_of_program(const Target& from, const Target& program) {
        // Only libraries from the program's own room are offered, and only those that `from` may
        // link. With none, the sentence ends without an example.
        Names libraries;
        for (const std::string& linked : program.links) {
            const auto library = targets_.find(linked);
            if (library != targets_.end() && room_of(library->second) == room_of(program) &&
                may_link(from, library->second))
                libraries.insert(linked);
        }
        return program.name + " is a program, which no target can link: what " + from.name +
               " needs of it belongs in a library that " + program.name + " links" +
               (libraries.empty()
                    ? ""
                    : ", such as " + joined(libraries, " or ") + ", which " + from.name + " may link");
    }

    /// Why `from` may not link `to`, after ", and may not: ", or else what to do, after ": ".
    std::string advice(const Target& from, const Target& to) {
        const std::string from_room = room_of(from), to_room = room_of(to);
        const bool both_engine = from_room == "engine" && to_room == "engine";
        const bool both_packages = !from.package.empty() && !to.package.empty();
        const std::string refused = ", and may not: ";
        // The order of these answers matters: the refusals of direction, ring and package come
        // before any advice to add a link, since that link would only be reported in turn.
        if (const auto why = against_direction(from, to)) return refused + *why;
        // If `to` already reaches `from`, the new link would close a ring.
        if (reached_by(to.name).contains(from.name)) {
            if (both_engine)
                return refused + to.name + " stands above " + from.name +
                       ": a lower room calls a higher one only through a callback that it was handed";
            if (both_packages)
                return refused + to.package + " calls " + from.package +
                       ": what both need belongs in a package that both call";
            return refused + to.name + " links " + from.name + ", and " + one_way;
        }
        if (const auto why = outside_package(from, to)) return refused + *why;
        if (both_engine) {
            Names own(from.links.begin(), from.links.end());
            // Leaves the engine rooms alone. Names that are no targets go first, so that at()
            // can't throw.
            std::erase_if(own, [&](const std::string& name) {
                return !targets_.contains(name) || room_of(targets_.at(name)) != "engine";
            });
            return refused +
                   "inside the engine a room includes the rooms that engine/CMakeLists.txt has it link (" +
                   (own.empty() ? "none" : joined(own, ", ")) +
                   ") and what those pass on, and is handed a callback for the rest";
        }
        if (both_packages)
            return ": add " + to.package + " to CALLS in " + from.folders.front() + "/CMakeLists.txt";
        if (to.program) return ": " + instead_of_program(from, to);
        return ": link " + to.name + " to " + from.name +
               (from.made.empty() ? " where it is made" : " in " + from.made);
    }

    void check_includes(const std::string& file) {
        // Code that nothing builds is told once, by its folder.
        if (unbuilt(file)) return;
        // A source is held to each target that compiles it, a header to the targets that own it.
        const auto compilers = compiled_by_.find(file);
        const Names holders = compilers != compiled_by_.end() ? compilers->second : owners(file);
        for (const Include& include : includes_of(read(root_ / file))) {
            const std::optional<std::string> header = resolve(file, include);
            if (include.angled) {
                // `<vector>` ends here: it is not found and its first folder is no room.
                // `<engine/x.h>` is told even when no such file exists.
                if (!header && rank_of_room(first_folder(include.path)) < 0) continue;
                add(file + " includes <" + include.path +
                    ">, but angle brackets are for headers from outside " +
                    "the checkout: write #include \"" + header.value_or(include.path) + "\"");
            }
            // A quoted include that is not found is left to the compiler. A header that was found
            // by angle brackets goes on, so it is held to the links as well.
            if (!header || unbuilt(*header)) continue;
            const Names header_owners = owners(*header);
            if (header_owners.empty()) {
                add(file + " includes " + *header + ", which lies in the folder of no target");
                continue;
            }
            for (const std::string& holder : holders) {
                const Names visible = visible_to(holder);
                // One visible owner is enough where several targets share a header.
                if (std::ranges::any_of(header_owners,
                                        [&](const auto& owner) { return visible.contains(owner); }))
                    continue;
                // With several owners, the advice is about the first by name, so that one fault
                // proposes one link.
                const std::string owner = *header_owners.begin();
                add(file + " includes " + *header + ", a header of " + joined(header_owners, " or ") +
                    ", but " + holder + " does not link " + owner +
                    advice(targets_.at(holder), targets_.at(owner)));
            }
        }
    }

    /// Where a CMakeLists.txt links `from` to `linked`.
    struct Place {
        std::string file;
        int line = 0;
        /// Whether the command names `from` first, as target_link_libraries does.
        bool named = false;
    };

    const std::vector<Command>& commands_in(const std::string& file) {
        if (const auto known = commands_.find(file); known != commands_.end()) return known->second;
        return commands_[file] = commands_of(read(root_ / file));
    }

    /// The command that names both targets, or failing that the one in the CMakeLists.txt that makes `from`
    /// that names `linked`, best with what `from` is named after, as engine_room(storage ...) makes
    /// engine_storage.
    std::optional<Place> where_links(const Target& from, const std::string& linked) {
        // The file that makes `from` is searched first. Only a higher score replaces the best, so
        // it also wins a tie.
        std::vector<std::string> files{from.made};
        const auto add_file = [&](const std::string& file) {
            if (std::ranges::find(files, file) == files.end()) files.push_back(file);
        };
        add_file("CMakeLists.txt");
        for (const auto& [name, target] : targets_) add_file(target.made);
        std::optional<Place> best;
        int best_score = -1;
        for (const std::string& file : files) {
            if (file.empty() || !fs::is_regular_file(root_ / file)) continue;
            for (const Command& command : commands_in(file)) {
                if (!command.names.contains(linked)) continue;
                const bool named = command.first == from.name;
                // For a link from engine_storage to engine_base: 3 if the command's first argument
                // is engine_storage, 2 if it names both, 1 for engine_room(storage ...) in the
                // file that makes it, and 0 for another command there that names engine_base.
                // Elsewhere, a command that names only engine_base gets -1, which can't beat the
                // initial best.
                const int score = named                                      ? 3
                                  : command.names.contains(from.name)        ? 2
                                  : file != from.made                        ? -1
                                  : from.name.ends_with("_" + command.first) ? 1
                                                                             : 0;
                if (score <= best_score) continue;
                best_score = score;
                best = Place{file, command.line, named};
            }
        }
        return best;
    }

    /// Each link keeps to the rooms as an include does, and no target links one that links it back, which
    /// would let each include the other.
    void check_links() {
        for (const auto& [name, target] : targets_)
            for (const std::string& linked : target.links) {
                const auto other = targets_.find(linked);
                if (linked == name || other == targets_.end()) continue;
                const bool called = std::ranges::find(target.calls, linked) != target.calls.end();
                const auto why = refusal(target, other->second);
                const bool by_hand = !target.package.empty() && !other->second.package.empty() && !called;
                // Links of an engine room go on even when nothing is refused, for the last case
                // below asks which file they were made in.
                if (!why && !by_hand && room_of(target) != "engine") continue;
                const std::optional<Place> place = where_links(target, linked);
                // If no command was found, the fault names the file that makes the target, without
                // a line.
                const std::string linking =
                    (place ? place->file + ":" + std::to_string(place->line) : target.made) + ": " + name +
                    " links " + linked;
                // At most one fault for each link, the gravest first: a refused link is not also
                // told to go through CALLS.
                if (why)
                    add(linking + ", and may not: " + *why);
                else if (by_hand)
                    add(linking + ", but a package links another only through CALLS: add " +
                        other->second.package + " to CALLS in " + target.folders.front() +
                        "/CMakeLists.txt in place of the link");
                else if (place && place->named && place->file != target.made)
                    add(linking + ", but an engine room links only what " + target.made + " gives it");
            }

        // Rings are sought among the allowed links only, since a refused link has been told above
        // and falls away once that is mended.
        for (const auto& [name, links] : allowed_)
            for (const std::string& linked : links) {
                if (linked == name || !targets_.contains(linked) || !reached_by(linked).contains(name))
                    continue;
                const auto& back = allowed_.at(linked);
                if (std::ranges::find(back, name) != back.end()) {
                    // The pair comes up from both sides, and the comparison lets only the first by
                    // name speak.
                    if (name < linked) add(name + " and " + linked + " link each other, but " + one_way);
                } else if (std::ranges::none_of(reached_by(name), [&](const std::string& other) {
                               // In a ring a, b, c the target b reaches a, which comes first and
                               // reaches b in turn, so b and c stay silent and a speaks.
                               return other < name && reached_by(other).contains(name);
                           })) {
                    // Once for each ring of links, from the first of its targets.
                    add(name + " links " + linked + ", which links it back through others, but " + one_way);
                }
            }
    }

    /// A file of code in mods/ is built by the package of the nearest folder above it that holds a
    /// CMakeLists.txt, for a package leaves out each folder below it that holds its own. Those whose folder,
    /// or the nearest folder with a CMakeLists.txt, is no package's, nothing builds.
    void find_unbuilt_folders() {
        if (!fs::is_directory(root_ / "mods")) return;
        Names packages;
        for (const auto& [name, target] : targets_)
            if (!target.package.empty()) packages.insert(target.folders.begin(), target.folders.end());
        for (const fs::path& file : fs::recursive_directory_iterator(root_ / "mods")) {
            if (!is_code(file)) continue;
            const fs::path folder = file.parent_path().lexically_relative(root_);
            fs::path at = folder;
            // Climbs from the file's folder towards mods/ and stops at the first package or
            // CMakeLists.txt.
            for (; at != "mods" && !at.empty(); at = at.parent_path()) {
                if (packages.contains(at.generic_string())) break;
                if (fs::is_regular_file(root_ / at / "CMakeLists.txt")) {
                    // Records the folder of the CMakeLists.txt, not that of the file, so that many
                    // files below it make one fault.
                    unlisted_.insert(at.generic_string());
                    break;
                }
            }
            // Reaching mods/ means that neither was met on the way. Code directly in mods/ is not
            // counted.
            if (at == "mods" && folder != "mods") loose_.insert(folder.generic_string());
        }
    }

    // Answers from the sets that find_unbuilt_folders fills. The slash keeps "mods/shop" from
    // covering "mods/shops".
    bool unbuilt(const std::string& file) const {
        const std::string folder = fs::path(file).parent_path().generic_string();
        const auto holds = [&](const std::string& unbuilt) {
            return folder == unbuilt || folder.starts_with(unbuilt + "/");
        };
        return std::ranges::any_of(loose_, holds) || std::ranges::any_of(unlisted_, holds);
    }

    /// The build compiles only .cpp files, and the format check reads only those and .h headers.
    void check_extensions(const Names& files) {
        for (const std::string& file : files) {
            const std::string extension = fs::path(file).extension().string();
            if (extension == ".cpp" || extension == ".h") continue;
            // A source with another ending that no target compiles is told that it isn't built. A
            // compiled one, or a header, is told about the format check instead: x.cc is to become
            // x.cpp, and x.hpp x.h.
            const bool source = source_extensions.contains(extension);
            const std::string renamed =
                fs::path(file).replace_extension(source ? ".cpp" : ".h").generic_string();
            if (source && !compiled_by_.contains(file))
                add(file + " is never compiled, for the build compiles only .cpp files: name it " + renamed);
            else
                add(file +
                    " is passed over by scripts/format, which formats only .cpp and .h files: name it " +
                    renamed);
        }
    }

    /// Each folder of code in mods/ is a package or lies in one, for no other is built.
    void check_package_folders() {
        for (const std::string& folder : unlisted_)
            add(folder +
                "/CMakeLists.txt makes no package, or mods/CMakeLists.txt does not read it: a package "
                "lies one or two folders down mods/ and says ostwyn_package(" +
                fs::path(folder).filename().string() + " CALLS ...)");
        for (const std::string& folder : loose_) {
            // A loose folder inside another loose one is covered by the fault of the outer one.
            if (std::ranges::any_of(
                    loose_, [&](const std::string& other) { return folder.starts_with(other + "/"); }))
                continue;
            // Packages further down change the advice: the code beside them is taken as shared by
            // them, to be moved to a package that they call.
            Names below;
            for (const auto& [name, target] : targets_)
                if (!target.package.empty() && target.folders.front().starts_with(folder + "/"))
                    below.insert(target.package);
            if (!below.empty())
                add(folder + " holds code beside the packages " + joined(below, ", ") +
                    ", but is no package, so nothing builds it: what they share goes in a package of its "
                    "own, "
                    "such as " +
                    folder + "/NAME/ with ostwyn_package(NAME SHARED), which each of them CALLS");
            else
                add(folder +
                    " holds code but no CMakeLists.txt, so nothing builds it: write one of one line, "
                    "ostwyn_package(" +
                    fs::path(folder).filename().string() + " CALLS ...), naming the packages that it calls");
        }
    }

    void check_load_order() {
        if (!fs::is_regular_file(root_ / load_order_file)) return;
        const std::string text = read(root_ / load_order_file);
        // Matches package<Shop>("shop") and captures shop. The part in angle brackets may hold
        // further brackets and line breaks, but no quote or semicolon, so a match can't run into
        // the next statement.
        const std::regex entry(R"re(\bpackage\s*<[^;"]*>\s*\(\s*"([^"]+)"\s*\))re");
        std::map<std::string, int> place;
        int count = 0;
        for (std::sregex_iterator at(text.begin(), text.end(), entry), end; at != end; ++at) {
            const std::string folder = "mods/" + at->str(1);
            // A repeated entry keeps its first place. The count goes up all the same, and the gap
            // does no harm, for places are only compared.
            if (!place.emplace(folder, count++).second) add(load_order_file + " loads " + folder + " twice");
            if (!fs::is_directory(root_ / folder))
                add(load_order_file + " loads " + folder + ", which is no folder");
        }

        for (const auto& [name, target] : targets_) {
            if (target.package.empty()) continue;
            const std::string& folder = target.folders.front();
            if (fs::path(folder).filename() != target.package)
                add(folder + "/CMakeLists.txt names its package " + target.package +
                    ", but the game knows a package by the name of its folder");
            // A shared package is not expected in the load order; what it calls is asked of its
            // callers through loaded_calls.
            if (!target.loaded) continue;
            const auto own = place.find(folder);
            if (own == place.end()) {
                // The substr(5) cuts off "mods/", so "mods/shop" is written as
                // package<...>("shop"). It needs a folder that lies in mods/.
                add(folder + " is a package, but " + load_order_file +
                    " does not load it: include its header "
                    "there and add package<...>(\"" +
                    folder.substr(5) + "\") below the packages that it calls");
                continue;
            }
            for (const Target* called : loaded_calls(target)) {
                const auto other = place.find(called->folders.front());
                // With shop at 0 and bank at 1, a shop that calls bank is told to move below it. A
                // called package that is not in the order is told at its own turn.
                if (other != place.end() && other->second > own->second)
                    add(load_order_file + " loads " + target.package + " before " + called->package +
                        ", which it calls: move " + target.package + " below it");
            }
        }
    }

    /// The loaded packages that a package calls, itself or through the shared code that it calls.
    std::vector<const Target*> loaded_calls(const Target& caller) const {
        // The pointers lead into targets_, which does not change after the constructor. A package
        // reached by two ways is listed twice, and add drops the repeated fault.
        std::vector<const Target*> found;
        for (const std::string& linked : caller.links) {
            const auto called = targets_.find(linked);
            if (called == targets_.end() || called->second.package.empty()) continue;
            if (called->second.loaded) {
                found.push_back(&called->second);
            } else {
                const auto further = loaded_calls(called->second);
                found.insert(found.end(), further.begin(), further.end());
            }
        }
        return found;
    }

    // Keeps the order in which faults are found and drops an exact repeat, as when a file includes
    // the same header twice.
    void add(std::string fault) {
        if (std::ranges::find(faults_, fault) == faults_.end()) faults_.push_back(std::move(fault));
    }

    fs::path root_;
    // Sorted by name, so that checks and faults come in the same order whatever the order of the
    // table.
    std::map<std::string, Target> targets_;
    // From a source's path, relative to the root, to the names of the targets that compile it.
    std::map<std::string, Names> compiled_by_;
    // Both are filled on demand, one target at a time, by visible_to and reached_by.
    std::map<std::string, Names> visible_, reached_;
    // Each target's links without those that refusal forbids; the basis of reached_by and of the
    // search for rings.
    std::map<std::string, std::vector<std::string>> allowed_;
    std::map<std::string, std::vector<Command>> commands_;
    /// Folders of code in mods/ that nothing builds: with no CMakeLists.txt, and with one that makes no
    /// package.
    Names loose_, unlisted_;
    std::vector<std::string> faults_;
};

}  // namespace

// Each line is a key, a tab and a value. A "target" line opens a record, and the lines after it
// fill that record until the next one.
std::vector<Target> read_targets(std::string_view table) {
    std::vector<Target> targets;
    std::istringstream lines{std::string(table)};
    for (std::string line; std::getline(lines, line);) {
        const std::size_t tab = line.find('\t');
        // A line without a tab is skipped, so a key that only sets a flag, such as "shared", needs
        // its tab too.
        if (tab == std::string::npos) continue;
        const std::string key = line.substr(0, tab), value = line.substr(tab + 1);
        if (key == "target") targets.push_back({.name = value});
        // Lines before the first target belong to none and are dropped; back() below needs at
        // least one.
        if (targets.empty()) continue;
        Target& target = targets.back();
        // Keys that may repeat add to a list in the order of the table, while for "package" and
        // "made" the last line counts.
        if (key == "folders") target.folders.push_back(value);
        if (key == "sources") target.sources.push_back(value);
        if (key == "links") target.links.push_back(value);
        if (key == "passes") target.passes.push_back(value);
        if (key == "package") target.package = value;
        if (key == "made") target.made = value;
        if (key == "shared") target.loaded = false;
        if (key == "calls") target.calls.push_back(value);
        if (key == "program") target.program = true;
    }
    return targets;
}

std::vector<std::string> faults(const fs::path& root, const std::vector<Target>& targets) {
    return Checkout(root, targets).faults();
}

}  // namespace ostwyn::rooms
