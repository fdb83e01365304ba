#!/usr/bin/env python3
"""Puts each target's sources into unity groups that share no file-local name.

A unity build compiles a group of sources as one translation unit, so two sources that each define a
name of their own (anything in an unnamed namespace, a static function or variable, a const variable at
namespace scope, a macro left defined) would clash there, or worse, quietly become overloads of one
another. Sources are read as text, with comments and literals blanked; declarations are recognised by
their shape, not compiled.

Usage: unity_groups.py TARGETS_FILE BATCH_SIZE
TARGETS_FILE holds one target per line: its name, a tab, its sources separated by "|".
Prints one line per source: target, tab, source, tab, group number.
"""
import re
import sys

IDENT = r"[A-Za-z_]\w*"
KEYWORDS = {"operator", "if", "for", "while", "switch", "return", "sizeof", "decltype", "alignof",
            "static_assert", "noexcept", "requires", "template"}


def strip_comments_and_strings(text):
    """Blanks comments, string and character literals, keeping line breaks and preprocessor lines."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i)
            end = n if end < 0 else end + len(m.group(1)) + 2
            out.append('""' + "\n" * text.count("\n", i, end))
            i = end
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # digit separator
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def declared_name(statement):
    """The name a namespace-scope declaration introduces (a list for variables), or None."""
    s = " ".join(statement.split())
    s = re.sub(r"^template\s*<.*?>\s*", "", s)
    s = re.sub(r"\[\[.*?\]\]\s*", "", s)
    m = re.match(r"(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+(" + IDENT + r")\b(?!\s*;)", s)
    if m:
        return m.group(1)
    m = re.match(r"using\s+(" + IDENT + r")\s*=\s*(.*)", s)
    if m:
        # The same alias of the same type may be declared twice.
        return m.group(1) + " = " + m.group(2)
    m = re.match(r"using\s+((?:::)?(?:" + IDENT + r"::)+(" + IDENT + r"))\s*$", s)
    if m:
        # A using-declaration brings the name into the file; the same one twice is harmless.
        return m.group(2) + " = " + m.group(1)
    if s.startswith(("using ", "friend ", "typedef ")) or s.startswith("namespace"):
        return None
    # A function: the identifier before the first parenthesis; a variable: the last identifier before
    # "=", "{", "[" or the end.
    head = re.split(r"[=\{\[]", s, maxsplit=1)[0]
    paren = head.find("(")
    if paren >= 0:
        names = re.findall(IDENT, head[:paren])
        if names and names[-1] not in KEYWORDS and not head[:paren].rstrip().endswith(("operator", ">")):
            return names[-1]
        return None
    names = re.findall(IDENT, head)
    if not names:
        return None
    # Further declarators of one statement: "kX0 = 1, kY0 = 2".
    flat = s
    while True:
        shorter = re.sub(r"\([^()]*\)|\[[^\[\]]*\]|\{[^{}]*\}", "", flat)
        if shorter == flat:
            break
        flat = shorter
    return [names[-1]] + re.findall(r",\s*(" + IDENT + r")\s*=", flat)


def file_local_names(path):
    """The file-local names of a source: name to the aliased type for an alias, else to None."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = strip_comments_and_strings(f.read())
    names = {}  # name: the aliased type for an alias, else None
    defines = []
    for line in text.splitlines():
        m = re.match(r"\s*#\s*define\s+(" + IDENT + ")", line)
        if m:
            defines.append(m.group(1))
        m = re.match(r"\s*#\s*undef\s+(" + IDENT + ")", line)
        if m and m.group(1) in defines:
            defines.remove(m.group(1))
    names.update(("#define " + d, None) for d in defines)
    text = "\n".join("" if re.match(r"\s*#", line) else line for line in text.splitlines())
    for scopes, stmt, opens_body in namespace_statements(text):
        record(names, scopes, stmt)
    return names


def namespace_statements(text):
    """Each statement directly inside a namespace: the namespaces around it (None for an unnamed one),
    its text, and whether a body follows it."""
    scopes = []  # a namespace's name, None for an unnamed namespace, or "{" for any other body
    statement = []
    for c in text:
        in_namespace = "{" not in scopes
        if c == "{":
            stmt = "".join(statement).strip()
            m = re.match(r"^(?:inline\s+)?namespace\b\s*(" + IDENT + r"(?:::" + IDENT + r")*)?\s*$", stmt)
            if in_namespace and m:
                scopes.append(m.group(1))
            else:
                if in_namespace and stmt:
                    yield list(scopes), stmt, True
                scopes.append("{")
            statement = []
        elif c == "}":
            if scopes:
                scopes.pop()
            statement = []
        elif c == ";":
            if in_namespace:
                yield list(scopes), "".join(statement).strip(), False
            statement = []
        elif in_namespace:
            statement.append(c)


def record(names, scopes, stmt):
    if not stmt or stmt.startswith(("extern ", "using namespace", "namespace ")):
        return
    # A macro's use (a test's definition, say) defines no name of the file's own.
    if re.match(r"^[A-Z][A-Z0-9_]*\s*\(", stmt):
        return
    anonymous = None in scopes
    # Aliases and using-declarations reach every later source of a group, whatever the namespace.
    local = anonymous or stmt.startswith("using ") or re.match(r"^(?:\[\[.*?\]\]\s*)?(?:inline\s+)?static\b", stmt)
    if not local:
        # A const variable at namespace scope is file-local too; a function returning const is not.
        head = re.split(r"[=\{\[]", stmt, maxsplit=1)[0]
        if re.match(r"^(?:inline\s+)?(?:constexpr|const)\b", stmt) and "(" not in head and "inline" not in stmt.split()[:1]:
            local = True
    if not local:
        return
    declared = declared_name(stmt)
    for name in declared if isinstance(declared, list) else [declared]:
        if name and name not in KEYWORDS:
            alias = None
            if " = " in name:
                name, alias = name.split(" = ", 1)
            names[name] = alias


def assign_groups(sources, batch_size):
    """Sources in their order, each into the first group with room and none of its file-local names.
    A source that leaves a macro defined gets a group of its own: the macro would reach the sources after
    it."""
    groups = []  # each: [names taken, sources]
    assignment = []
    for path in sources:
        names = file_local_names(path)
        if any(name.startswith("#define ") for name in names):
            groups.append([None, [path]])
            assignment.append((path, len(groups) - 1))
            continue
        for index, (taken, members) in enumerate(groups):
            if taken is not None and len(members) < batch_size and not clash(taken, names):
                taken.update(names)
                members.append(path)
                assignment.append((path, index))
                break
        else:
            groups.append([dict(names), [path]])
            assignment.append((path, len(groups) - 1))
    return assignment


def clash(taken, names):
    """Whether a name is defined in both; an alias may be declared again as the same type."""
    return any(name in taken and (alias is None or taken[name] != alias) for name, alias in names.items())


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    batch_size = int(sys.argv[2])
    with open(sys.argv[1], encoding="utf-8") as f:
        targets = [line.rstrip("\n").split("\t", 1) for line in f if line.strip()]
    for target, sources in targets:
        cpp = [p for p in sources.split("|") if p.endswith(".cpp")]
        for path, index in assign_groups(cpp, batch_size):
            print(f"{target}\t{path}\t{index}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
