#include "engine/core/JsonText.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Offset of the first '[' or '{' that opens one level more than `maxDepth`, or npos. Strings are
// skipped with their escapes, so brackets inside them do not count. Where the text is not JSON
// this may disagree with the parser, but only past the point where the parser stops anyway.
size_t FirstTooDeep(std::string_view text, size_t maxDepth) {
    size_t depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') ++i;
            }
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            if (depth > 0) --depth;
        }
    }
    return std::string_view::npos;
}

// "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." → the part
// after the position; "[json.exception.out_of_range.406] number overflow ..." → after the tag.
std::string Reason(const std::string& what) {
    if (size_t column = what.find(", column "); column != std::string::npos) {
        if (size_t colon = what.find(": ", column); colon != std::string::npos) return what.substr(colon + 2);
    }
    if (what.starts_with("[json.exception.")) {
        if (size_t close = what.find("] "); close != std::string::npos) return what.substr(close + 2);
    }
    return what;
}

// Builds the tree the way the library's own parser does, but keeps the first error's position
// for every kind of error (the library reports positions for syntax errors only), and finds
// repeated member names through a hash index once an object grows large: the ordered object
// type searches linearly, which is quadratic over a file of many members.
class TreeBuilder {
public:
    explicit TreeBuilder(Json& root) : root_(root) {}

    bool null() { return Put(Json(nullptr)); }
    bool boolean(bool v) { return Put(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return Put(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Put(Json(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Put(Json(v)); }
    bool string(Json::string_t& v) { return Put(Json(std::move(v))); }
    bool binary(Json::binary_t& v) { return Put(Json::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(Json::string_t& name) {
        key_ = std::move(name);
        return true;
    }
    bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& e) {
        errorPosition = position;
        tokenBytes = lastToken.size();
        errorReason = Reason(e.what());
        syntax = e.id >= 100 && e.id < 200;
        return false;
    }

    size_t errorPosition = 0;
    size_t tokenBytes = 0;
    std::string errorReason;
    bool syntax = false;

private:
    static constexpr size_t kIndexFrom = 32;  // members; below this a linear search is faster

    struct Container {
        Json* value = nullptr;
        std::unique_ptr<std::unordered_map<std::string, size_t>> index;  // name → member position
    };

    Json* Slot() {
        if (open_.empty()) return &root_;
        Container& top = open_.back();
        if (top.value->is_array()) {
            top.value->push_back(Json());
            return &top.value->back();
        }
        // The object type is a vector of pairs underneath; appending there skips its search.
        auto& pairs = static_cast<std::vector<Json::object_t::value_type>&>(*top.value->get_ptr<Json::object_t*>());
        if (!top.index && pairs.size() >= kIndexFrom) {
            top.index = std::make_unique<std::unordered_map<std::string, size_t>>();
            for (size_t i = 0; i < pairs.size(); ++i) top.index->emplace(pairs[i].first, i);
        }
        if (top.index) {
            auto [it, added] = top.index->emplace(key_, pairs.size());
            if (!added) return &pairs[it->second].second;
            pairs.emplace_back(std::move(key_), Json());
            return &pairs.back().second;
        }
        // A repeated name keeps its place and takes the last value, as the library does.
        return &(*top.value)[key_];
    }
    bool Put(Json value) {
        *Slot() = std::move(value);
        return true;
    }
    // Pointers into a container stay valid while it is open: only the innermost one grows.
    bool Open(Json empty) {
        Json* slot = Slot();
        *slot = std::move(empty);
        open_.push_back({slot, nullptr});
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Container> open_;  // the containers being filled, innermost last
    std::string key_;
};

std::string At(std::string_view name, std::string_view text, size_t offset) {
    const TextPosition p = PositionOf(text, offset);
    return std::string(name) + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": ";
}

// Appends up to a budget while counting everything, so the note can give the full size.
class CutWriter {
public:
    explicit CutWriter(size_t maxBytes) : max_(maxBytes) {}
    void Put(std::string_view s) {
        total_ += s.size();
        if (text_.size() <= max_) text_.append(s.substr(0, max_ + 1 - text_.size()));
    }
    void Spaces(size_t n) {
        total_ += n;
        if (text_.size() <= max_) text_.append(std::min(n, max_ + 1 - text_.size()), ' ');
    }
    std::string Finish() && {
        if (total_ <= max_) return std::move(text_);
        return text_.substr(0, CutPoint(text_, max_)) + Note(total_);
    }
    static size_t CutPoint(std::string_view text, size_t maxBytes) {
        size_t cut = std::min(maxBytes, text.size());
        // Back off to the start of a UTF-8 character.
        while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        return cut;
    }
    static std::string Note(size_t total) { return "… (cut; " + std::to_string(total) + " bytes in all)"; }

private:
    size_t max_;
    size_t total_ = 0;
    std::string text_;
};

std::string Scalar(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

TextPosition PositionOf(std::string_view text, size_t offset) {
    TextPosition p;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    return p;
}

bool ParseJson(std::string_view text, std::string_view name, const JsonLimits& limits, Json& out,
               std::string& error) {
    if (text.size() > limits.maxBytes) {
        error = At(name, text, limits.maxBytes) + "longer than the limit of " + std::to_string(limits.maxBytes) +
                " bytes";
        return false;
    }
    if (size_t deep = FirstTooDeep(text, limits.maxDepth); deep != std::string_view::npos) {
        error = At(name, text, deep) + "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
        return false;
    }
    Json doc;
    TreeBuilder builder(doc);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const nlohmann::json::exception& e) {
        builder.errorReason = Reason(e.what());
    }
    if (!ok) {
        // A syntax error's position counts from 1 and points at the character that broke the
        // parse; other errors (a number out of range) are reported where their token starts.
        const size_t end = builder.errorPosition;
        const size_t offset = builder.syntax ? (end > 0 ? end - 1 : 0) : (end >= builder.tokenBytes ? end - builder.tokenBytes : 0);
        error = At(name, text, offset) + (builder.syntax ? "not JSON: " : "") +
                CutText(builder.errorReason, 2 * kQuotedBytes);
        return false;
    }
    out = std::move(doc);
    return true;
}

bool ReadTextFile(const std::filesystem::path& file, std::string_view name, size_t maxBytes, std::string& out,
                  std::string& error) {
    const std::string shown = name.empty() ? file.string() : std::string(name);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = shown + ": the file is missing or cannot be read";
        return false;
    }
    // Read in chunks up to one past the limit: a buffer of the limit's size, zeroed for every
    // small file, cost more than the parse.
    std::string text;
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(file, sizeError);
    if (!sizeError) text.reserve(static_cast<size_t>(std::min<std::uintmax_t>(size, maxBytes) + 1));
    char chunk[1 << 14];
    while (text.size() <= maxBytes) {
        const size_t want = std::min(sizeof chunk, maxBytes + 1 - text.size());
        in.read(chunk, static_cast<std::streamsize>(want));
        text.append(chunk, static_cast<size_t>(in.gcount()));
        if (!in) break;
    }
    if (in.bad()) {
        error = shown + ": the file cannot be read";
        return false;
    }
    if (text.size() > maxBytes) {
        error = At(shown, text, maxBytes) + "longer than the limit of " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    out = std::move(text);
    return true;
}

bool ReadJsonFile(const std::filesystem::path& file, std::string_view name, const JsonLimits& limits, Json& out,
                  std::string& error) {
    std::string text;
    if (!ReadTextFile(file, name, limits.maxBytes, text, error)) return false;
    return ParseJson(text, name.empty() ? file.string() : std::string(name), limits, out, error);
}

std::string CutText(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    return std::string(text.substr(0, CutWriter::CutPoint(text, maxBytes))) + CutWriter::Note(text.size());
}

std::string DumpCut(const Json& value, int indent, size_t maxBytes) {
    CutWriter w(maxBytes);
    const size_t step = indent < 0 ? 0 : static_cast<size_t>(indent);
    const bool pretty = indent >= 0;
    struct Frame {
        const Json* container;
        Json::const_iterator next;
    };
    std::vector<Frame> stack;
    // Writes a scalar, or opens a container (an empty one is written whole).
    auto begin = [&](const Json& v) {
        if (!v.is_structured()) return w.Put(Scalar(v));
        if (v.empty()) return w.Put(v.is_object() ? "{}" : "[]");
        w.Put(v.is_object() ? "{" : "[");
        stack.push_back({&v, v.cbegin()});
    };
    begin(value);
    while (!stack.empty()) {
        Frame& f = stack.back();
        const size_t level = stack.size();
        if (f.next == f.container->cend()) {
            if (pretty) {
                w.Put("\n");
                w.Spaces(step * (level - 1));
            }
            w.Put(f.container->is_object() ? "}" : "]");
            stack.pop_back();
            continue;
        }
        if (f.next != f.container->cbegin()) w.Put(",");
        if (pretty) {
            w.Put("\n");
            w.Spaces(step * level);
        }
        const Json::const_iterator item = f.next++;
        if (f.container->is_object()) {
            w.Put(Scalar(Json(item.key())));
            w.Put(pretty ? ": " : ":");
        }
        begin(*item);  // may grow the stack: `f` is not used after this
    }
    return std::move(w).Finish();
}

}  // namespace engine
