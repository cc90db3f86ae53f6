// dart_grammar_check FILE...: does each file parse as Dart? '-' reads standard
// input. Exit 0 when all parse; 1 when one does not (each ERROR or MISSING node
// listed on standard output as file:line:col, columns counted in characters)
// or cannot be read; 2 for a usage error; 77 with the reason on standard error
// when it was built without the grammar.
#include <cstdio>
#include <cstring>

#ifndef PENDREL_DART_GRAMMAR_MISSING
#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iostream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <tree_sitter/api.h>

extern "C" const TSLanguage *tree_sitter_dart(void);
#endif

namespace {

constexpr int skipped = 77;

#ifndef PENDREL_DART_GRAMMAR_MISSING

std::optional<std::string> readInput(const std::string &path) {
    std::ostringstream text;
    if (path == "-") {
        text << std::cin.rdbuf();
        return std::cin.bad() ? std::nullopt : std::optional(text.str());
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    text << file.rdbuf();
    return file.bad() ? std::nullopt : std::optional(text.str());
}

// 1-based column in characters: the UTF-8 lead bytes before `byte` on its line.
unsigned column(const std::string &text, TSNode node) {
    const unsigned byte = ts_node_start_byte(node);
    const unsigned lineStart = byte - ts_node_start_point(node).column;
    unsigned characters = 1;
    for (unsigned i = lineStart; i < byte && i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++characters;
    return characters;
}

// The start of the node's text, up to 40 bytes of its first line.
std::string excerpt(const std::string &text, TSNode node) {
    const unsigned start = ts_node_start_byte(node);
    unsigned end = std::min<unsigned>(ts_node_end_byte(node), static_cast<unsigned>(text.size()));
    end = std::min(end, start + 40);
    std::string part = text.substr(start, end - start);
    part = part.substr(0, part.find('\n'));
    while (!part.empty() && (static_cast<unsigned char>(part.back()) & 0xC0) == 0x80) part.pop_back();
    if (!part.empty() && (static_cast<unsigned char>(part.back()) & 0x80)) part.pop_back(); // cut lead byte
    return part;
}

// Lists every ERROR and MISSING node under `node`; returns how many.
int report(const std::string &name, const std::string &text, TSNode node) {
    int found = 0;
    const bool missing = ts_node_is_missing(node);
    if (missing || std::strcmp(ts_node_type(node), "ERROR") == 0) {
        const TSPoint at = ts_node_start_point(node);
        std::printf("%s:%u:%u: ", name.c_str(), at.row + 1, column(text, node));
        if (missing)
            std::printf("MISSING %s\n", ts_node_type(node));
        else
            std::printf("ERROR at \"%s\"\n", excerpt(text, node).c_str());
        ++found;
    }
    const uint32_t children = ts_node_child_count(node);
    for (uint32_t i = 0; i < children; ++i) {
        const TSNode child = ts_node_child(node, i);
        if (ts_node_has_error(child)) found += report(name, text, child);
    }
    return found;
}

// The grammar (its last release) does not accept metadata before `required`
// in a named parameter, which the language does and the Dart tools accept:
// `@JsonKey(name: 'id') required int id,`. A line that starts so is checked
// with `required` moved in front of the metadata, the form the grammar takes;
// the line keeps its length, so every place reported stays where it was.
std::string withRequiredFirst(const std::string &text) {
    static const std::regex metadataThenRequired(
        R"(^(\s*)((?:@[A-Za-z_$][\w$.]*(?:\((?:[^()'"\n]|'(?:[^'\\\n]|\\.)*'|"(?:[^"\\\n]|\\.)*")*\))?\s+)+)required(\s))");
    std::string out;
    out.reserve(text.size());
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        out +=
            std::regex_replace(line, metadataThenRequired, "$1required$3$2", std::regex_constants::format_first_only);
        if (!lines.eof()) out += '\n';
    }
    return out;
}

bool check(TSParser *parser, const std::string &name, const std::string &original) {
    const std::string text = withRequiredFirst(original);
    TSTree *tree = ts_parser_parse_string(parser, nullptr, text.data(), static_cast<uint32_t>(text.size()));
    const TSNode root = ts_tree_root_node(tree);
    const bool ok = !ts_node_has_error(root) || report(name, text, root) == 0;
    ts_tree_delete(tree);
    return ok;
}

#endif

} // namespace

int main(int argc, char **argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::fputs("usage: dart_grammar_check FILE...   ('-' reads standard input)\n"
                   "exit: 0 all parse, 1 a file does not parse or cannot be read, 77 built without the grammar\n",
                   argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
#ifdef PENDREL_DART_GRAMMAR_MISSING
    std::fprintf(stderr, "dart_grammar_check: skipped: %s\n", PENDREL_DART_GRAMMAR_MISSING);
    return skipped;
#else
    TSParser *parser = ts_parser_new();
    if (!ts_parser_set_language(parser, tree_sitter_dart())) {
        std::fputs("dart_grammar_check: skipped: the Dart grammar does not match the tree-sitter library's version\n",
                   stderr);
        ts_parser_delete(parser);
        return skipped;
    }
    bool allParse = true;
    for (int i = 1; i < argc; ++i) {
        const std::string path = argv[i];
        const std::string name = path == "-" ? "<stdin>" : path;
        const std::optional<std::string> text = readInput(path);
        if (!text) {
            std::printf("%s: cannot be read: %s\n", name.c_str(), std::strerror(errno));
            allParse = false;
            continue;
        }
        if (!check(parser, name, *text)) allParse = false;
    }
    ts_parser_delete(parser);
    return allParse ? 0 : 1;
#endif
}
