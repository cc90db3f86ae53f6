#!/usr/bin/env python3
"""Reads Google's published client definitions (the TypeScript source of the
npm packages @googleapis/<api>) and writes the request contracts the fake
Google server checks: one JSON document

  {"methods": [{"id", "httpMethod", "path", "pathParams", "queryParams",
                "request", "response"}],
   "schemas": {name: {field: {"type": schema-or-primitive, "array": bool}}},
   "standardParams": [...]}

usage: extract_google_contracts.py OUT.json API=FILE.ts [API=FILE.ts ...]

The generated sources have one fixed shape, so each part is read with a
pattern; anything the patterns do not find makes the script fail rather than
leave a method out silently.
"""
import json
import re
import sys

SCHEMA = re.compile(r"^  export interface (Schema\$\w+) \{\n(.*?)^  \}", re.M | re.S)
PARAMS = re.compile(r"^  export interface (Params\$[\w$]+)\s+extends StandardParameters \{\n(.*?)^  \}", re.M | re.S)
STANDARD = re.compile(r"^  interface StandardParameters \{\n(.*?)^  \}", re.M | re.S)
FIELD = re.compile(r"^    '?([\w$.]+)'?\??: (.+?);\s*$", re.M)
DOCUMENTED = re.compile(r"/\*\*(.*?)\*/\s*^    '?([\w$.]+)'?\??:", re.M | re.S)
FORMAT = re.compile(r"format: ((?:[\w.-]+ ?/ ?)*[\w.-]+)")
CLASS = re.compile(r"^  export class (Resource\$[\w$]+) \{", re.M)
MEMBER = re.compile(r"^    (\w+): (Resource\$[\w$]+);", re.M)
METHOD = re.compile(
    r"as (Params\$[\w$]+);.*?rootUrl \+ '([^']+)'.*?method: '(\w+)'.*?pathParams: \[([^\]]*)\].*?"
    r"createAPIRequest<(Schema\$\w+|void|\{\})>",
    re.S,
)


def field_type(api, text):
    text = text.replace("| null", "").strip()
    array = text.endswith("[]")
    if array:
        text = text[:-2].strip()
    if text.startswith("Schema$"):
        return {"type": f"{api}:{text}", "array": array}
    if text in ("string", "boolean", "number", "integer"):
        return {"type": text, "array": array}
    return {"type": "any", "array": array}  # maps, unions, `any`


def name_format(doc):
    """The first resource-name pattern a parameter's description gives, as a
    regular expression (upper-case words stand for one segment), or None."""
    match = FORMAT.search(" ".join(line.strip(" *") for line in doc.splitlines()))
    if not match:
        return None
    segments = [s.strip() for s in match.group(1).split("/")]
    if len(segments) < 2 or not all(segments):
        return None
    return "/".join("[^/]+" if re.fullmatch(r"[A-Z][A-Z_]*", s) else re.escape(s) for s in segments)


def fields(body):
    return {m.group(1): m.group(2) for m in FIELD.finditer(body)}


def resource_paths(api, source):
    """Maps each Resource$ class to its dotted path, e.g. firebase.projects.androidApps."""
    members = {}
    classes = list(CLASS.finditer(source))
    for i, match in enumerate(classes):
        end = classes[i + 1].start() if i + 1 < len(classes) else len(source)
        for member in MEMBER.finditer(source, match.end(), end):
            members[member.group(2)] = member.group(1)
    top = re.search(r"^  export class \w+ \{\n(.*?)^  \}", source, re.M | re.S)
    for member in MEMBER.finditer(top.group(1)):
        members[member.group(2)] = member.group(1)

    def path(cls):
        parent = cls.rsplit("$", 1)[0]
        own = members[cls]
        return f"{path(parent)}.{own}" if parent != "Resource" else f"{api}.{own}"

    return {cls: path(cls) for cls in members}


def extract(api, source, contracts):
    for name, body in ((m.group(1), m.group(2)) for m in SCHEMA.finditer(source)):
        contracts["schemas"][f"{api}:{name}"] = {k: field_type(api, v) for k, v in fields(body).items()}
    params = {m.group(1): fields(m.group(2)) for m in PARAMS.finditer(source)}
    formats = {
        m.group(1): {d.group(2): name_format(d.group(1)) for d in DOCUMENTED.finditer(m.group(2))}
        for m in PARAMS.finditer(source)
    }
    standard = STANDARD.search(source)
    contracts["standardParams"] = sorted(set(contracts["standardParams"]) | set(fields(standard.group(1))) - {"auth"})
    paths = resource_paths(api, source)
    found = 0
    for m in METHOD.finditer(source):
        params_type, template, verb, path_params, response = m.groups()
        owner, method_name = params_type.replace("Params$", "", 1).rsplit("$", 1)
        declared = params[params_type]
        request = declared.get("requestBody")
        names = [n.strip(" '\"") for n in path_params.split(",") if n.strip()]
        real_name = method_name
        for candidate in re.finditer(r"^    (\w+)\(\n", source[max(0, m.start() - 20000) : m.start()], re.M):
            if candidate.group(1).lower() == method_name.lower():
                real_name = candidate.group(1)
        contracts["methods"].append(
            {
                "id": f"{paths[owner]}.{real_name}",
                "httpMethod": verb,
                "path": template,
                "pathParams": names,
                "pathFormats": {n: formats[params_type].get(n) for n in names if formats[params_type].get(n)},
                "queryParams": sorted(k for k in declared if k not in names and k != "requestBody"),
                "request": f"{api}:{request.strip()}" if request else None,
                "response": f"{api}:{response}" if response.startswith("Schema$") else None,
            }
        )
        found += 1
    expected = source.count("rootUrl + '")
    if found != expected:
        sys.exit(f"{api}: read {found} methods of {expected}; the source has a shape this script does not know")


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    contracts = {"methods": [], "schemas": {}, "standardParams": []}
    for arg in sys.argv[2:]:
        api, path = arg.split("=", 1)
        with open(path, encoding="utf-8") as source:
            extract(api, source.read(), contracts)
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        json.dump(contracts, out, indent=1, sort_keys=True)


if __name__ == "__main__":
    main()
