#!/usr/bin/env python3
"""Splits each folder's sources into unity units whose files cannot clash.

Files compiled as one unit share one anonymous namespace and one set of macros. Two files of a
folder that both define a helper `Art()` or a constant `kCardSize` in their anonymous namespace,
or one that defines a name another file or its headers use for something else, must go to
different units. This reads each source (and the project headers it includes) roughly, without a
compiler: the names a file defines with internal linkage (anonymous namespace, static, const and
constexpr, types, aliases, macros) and the names it uses. Two files conflict when one defines a
name the other defines or uses; each file then goes to the first unit of its folder it does not
conflict with. The reading errs on the side of a conflict: a needless one only costs a unit more.

Usage: unity_groups.py LIST OUT. LIST holds "group<TAB>source" lines; OUT receives
"source<TAB>unit" lines, unit being the group's name with a number added after the first.
"""
import os
import re
import sys

TOKEN = re.compile(r"[A-Za-z_]\w*|::|->|&&|\S")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
DEFINE = re.compile(r"^\s*#\s*define\s+([A-Za-z_]\w*)", re.M)
KEYWORDS = {
    "alignas", "auto", "bool", "break", "case", "catch", "char", "class", "const", "consteval",
    "constexpr", "constinit", "continue", "decltype", "default", "delete", "do", "double", "else",
    "enum", "explicit", "extern", "false", "final", "float", "for", "friend", "if", "inline", "int",
    "long", "mutable", "namespace", "noexcept", "nullptr", "operator", "override", "private",
    "protected", "public", "return", "short", "signed", "sizeof", "static", "static_assert", "struct",
    "switch", "template", "this", "throw", "true", "try", "typedef", "typename", "union", "unsigned",
    "using", "virtual", "void", "volatile", "while",
}
DECLARATION_WORDS = {"auto", "bool", "char", "const", "constexpr", "double", "explicit", "float", "inline",
                     "int", "long", "short", "signed", "static", "unsigned", "virtual", "void"}
AFTER_NAME = {"(", "=", "{", "[", ";", ",", ":"}
BEFORE_NAME = {">", "*", "&", "&&", "]"}


def strip(text):
    """The text without comments, string and character literals, or preprocessor lines."""
    out = []
    i, n = 0, len(text)
    line_start = True  # nothing but blanks since the last line break
    while i < n:
        c = text[i]
        if c == "\n":
            line_start = True
            out.append(c)
            i += 1
            continue
        if line_start and c == "#":
            while i < n:  # a preprocessor line, continued by backslashes
                end = text.find("\n", i)
                end = n if end < 0 else end
                if not text[i:end].rstrip().endswith("\\"):
                    i = end
                    break
                i = end + 1
            continue
        if not c.isspace():
            line_start = False
        if text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            out.append(" ")
        elif text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i + 2)
            delim = text[i + 2:open_paren]
            end = text.find(")" + delim + '"', open_paren)
            i = n if open_paren < 0 or end < 0 else end + len(delim) + 2
            out.append(' "" ')
        elif c in "\"'" and not (c == "'" and i and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum()):
            j = i + 1  # (a quote between digits separates them: 1'000)
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            out.append(' "" ')
        else:
            out.append(c)
            i += 1
    return "".join(out)


def internal_in_named(statement, prev, nxt):
    """Whether the name declared next in a named namespace could clash in one unit: internal
    linkage, an inline definition, a type or an alias (a plain function is one definition anyway)."""
    words = set(statement)
    if words & {"static", "constexpr", "using", "typedef"}:
        return True
    if "const" in words and nxt in ("=", "{", "["):
        return True  # a const variable
    return prev in ("struct", "class", "union", "enum") and nxt in ("{", ":")


def balanced(tokens, k, opening, closing):
    """The index of the token closing the bracket opened at tokens[k]."""
    depth = 0
    while k < len(tokens):
        depth += 1 if tokens[k] == opening else -1 if tokens[k] == closing else 0
        if depth == 0:
            break
        k += 1
    return k


def names(text):
    """(defined, used): the names a source or header defines with internal linkage or as a type,
    each with what makes two of them compatible (an alias's meaning; None: nothing), and every
    name it uses unqualified."""
    defined = {name: None for name in DEFINE.findall(text)}
    tokens = TOKEN.findall(strip(text))
    used = set()
    types = set()  # the structs, classes and enums this file defines
    parameters = {}  # per function defined here: the names in its parameter lists
    scopes = []  # per open brace: "ns", "anon", "class", "enum" or "other"
    parens = 0
    statement = []  # the tokens of the current declaration at namespace scope
    k = 0
    while k < len(tokens):
        t = tokens[k]
        prev = tokens[k - 1] if k else ""
        nxt = tokens[k + 1] if k + 1 < len(tokens) else ""
        at_namespace_scope = parens == 0 and all(s in ("ns", "anon") for s in scopes)
        in_class = parens == 0 and scopes[-1:] == ["class"]
        if t == "template" and at_namespace_scope and nxt == "<":
            k = balanced(tokens, k + 1, "<", ">") + 1  # its parameters name nothing outside it
            continue
        if t in ("(", "["):
            parens += 1
        elif t in (")", "]"):
            parens = max(0, parens - 1)
        elif t == "{":
            if parens:
                scopes.append("other")
            elif prev == "namespace" or (len(statement) >= 2 and statement[-2] == "namespace"):
                scopes.append("anon" if prev == "namespace" else "ns")
            elif "namespace" in statement:
                scopes.append("ns")  # namespace a::b {
            elif statement[:1] == ["enum"] and "class" not in statement[:2] and "struct" not in statement[:2]:
                scopes.append("enum")
            elif statement[:1] == ["extern"]:
                scopes.append("ns")  # extern "C" {
            elif {"struct", "class", "union"} & set(statement) and "(" not in statement and "enum" not in statement:
                scopes.append("class")
            else:
                scopes.append("other")
            statement = []
        elif t == "}":
            if scopes:
                scopes.pop()
            statement = []
        elif t == ";" and (at_namespace_scope or in_class):
            statement = []
        elif (t[0].isalpha() or t[0] == "_") and t not in KEYWORDS:
            # What a name from another file could change: not a member (a.b, a->b, A::b), nor the
            # name of a member a class declares.
            member = in_class and nxt in AFTER_NAME and (prev in BEFORE_NAME or prev in DECLARATION_WORDS or
                                                         ((prev[:1].isalpha() or prev[:1] == "_") and prev not in KEYWORDS))
            if prev not in (".", "->", "::") and not member:
                used.add(t)
            if scopes and scopes[-1] == "enum" and parens == 0 and prev in ("{", ","):
                defined[t] = None  # an unscoped enumerator belongs to the scope around it
            elif at_namespace_scope and nxt in AFTER_NAME and prev != "namespace" and \
                    (prev in BEFORE_NAME or (prev[:1].isalpha() or prev[:1] == "_")) and \
                    not (t.isupper() and nxt == "("):
                internal = "anon" in scopes or internal_in_named(statement, prev, nxt)
                forward = statement[:1] in (["struct"], ["class"], ["union"]) and nxt == ";"
                bases = ":" in statement and {"struct", "class", "union"} & set(statement)
                if internal and not forward and not bases:
                    meaning = None
                    if statement[:1] == ["using"] and nxt == "=":
                        end = k + 2
                        while end < len(tokens) and tokens[end] != ";":
                            end += 1
                        meaning = " ".join(tokens[k + 2:end])  # the same alias twice is allowed
                    elif nxt == "(":
                        end = balanced(tokens, k + 1, "(", ")")
                        parameters.setdefault(t, set()).add(frozenset(tokens[k + 2:end]))
                    if prev in ("struct", "class", "union", "enum"):
                        types.add(t)
                    defined[t] = meaning if defined.get(t, meaning) == meaning else None
        if (at_namespace_scope or in_class) and t not in ("{", "}", ";"):
            statement.append(t)
        k += 1
    # A function taking a type of this file's own (gtest's PrintTo(const Case&, std::ostream*)) is
    # an overload no other file can call by mistake.
    for name, lists in parameters.items():
        if name not in types and all(names & types for names in lists):
            del defined[name]
    return defined, used


def clash(defined, other_defined, other_used):
    """Whether names defined by one file or unit clash with those of another."""
    for name, meaning in defined.items():
        if name in other_defined:
            if meaning is None or other_defined[name] != meaning:
                return True
        elif name in other_used:
            return True
    return False


class Reader:
    """Each file read once: its names and the project headers it includes."""

    def __init__(self, roots):
        self.roots = roots
        self.cache = {}

    def file(self, path):
        if path not in self.cache:
            try:
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
            except OSError:
                text = ""
            headers = []
            for name in INCLUDE.findall(text):
                for base in [os.path.dirname(path)] + self.roots:
                    candidate = os.path.normpath(os.path.join(base, name))
                    if os.path.isfile(candidate):
                        headers.append(candidate)
                        break
            self.cache[path] = (names(text), headers)
        return self.cache[path]

    def source(self, path):
        """(defined, used) of a source; used takes in every project header it reaches."""
        (defined, used), _ = self.file(path)
        used = set(used)
        seen, todo = {path}, list(self.file(path)[1])
        while todo:
            header = todo.pop()
            if header in seen:
                continue
            seen.add(header)
            (_, header_used), more = self.file(header)
            used |= header_used
            todo.extend(more)
        return defined, used


def main():
    list_file, out_file = sys.argv[1], sys.argv[2]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    reader = Reader([os.path.join(root, d) for d in ("src", "tests", "server", "bench", "")])
    units = {}  # group -> [(defined, used of the unit's files)]
    lines = []
    with open(list_file, encoding="utf-8") as f:
        entries = [line.rstrip("\n").split("\t", 1) for line in f if "\t" in line]
    placed = set()
    for group, source in entries:
        if source in placed:
            continue  # a source of two targets: one unit name for both
        placed.add(source)
        defined, used = reader.source(source)
        taken = units.setdefault(group, [])
        for number, (unit_defined, unit_used) in enumerate(taken):
            if not clash(defined, unit_defined, unit_used) and not clash(unit_defined, defined, used):
                unit_defined.update(defined)
                unit_used |= used
                break
        else:
            number = len(taken)
            taken.append((dict(defined), set(used)))
        lines.append(f"{source}\t{group}{'_' + str(number + 1) if number else ''}\n")
    with open(out_file, "w", encoding="utf-8") as f:
        f.writelines(lines)


if __name__ == "__main__":
    main()
