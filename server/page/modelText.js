"use strict";
// The model file written from the form's tree as TOML text, fields in the order of the reference:
// a table's own fields first, then its sub-tables and lists of tables, with each bare number's
// unit in a comment.

function bareKey(key) { return /^[A-Za-z0-9_-]+$/.test(key) ? key : stringText(key); }
function isTable(value) { return value !== null && typeof value === "object" && !Array.isArray(value); }
function isTableList(value) { return Array.isArray(value) && value.length > 0 && value.every(isTable); }

// The schema of a field; of a list, that of its items.
function childSchema(node, key) {
  return node && node.properties ? resolved(node.properties[key]) : undefined;
}

function orderedKeys(object, node) {
  const known = node && node.properties ? Object.keys(node.properties).filter((k) => k in object) : [];
  return known.concat(Object.keys(object).filter((k) => !known.includes(k)));
}

function numberText(value, node) {
  if (!Number.isFinite(value)) return JSON.stringify(String(value));
  // A real field keeps a decimal point, as the model writer writes it; an integer field none. A
  // whole number beyond what TOML's integers hold is written as a real, for the reader to judge.
  if (!Number.isInteger(value)) return String(value);
  if (Math.abs(value) >= 1e16) return value.toExponential();
  return node && node.type !== "integer" ? value.toFixed(1) : String(value);
}

// A TOML basic string: JSON's escapes, and DEL, which TOML takes only escaped.
function stringText(value) { return JSON.stringify(value).replace(/\u007f/g, "\\u007f"); }

function inlineValue(value, node) {
  if (typeof value === "number") return numberText(value, node);
  if (typeof value === "string") return stringText(value);
  if (typeof value === "boolean") return String(value);
  if (Array.isArray(value)) {
    const items = value.map((v) => inlineValue(v, node && node.items ? resolved(node.items) : node));
    if (value.length && value.every(Array.isArray)) return "[\n" + items.map((i) => "  " + i + ",\n").join("") + "]";
    return "[" + items.join(", ") + "]";
  }
  if (isTable(value)) {
    const entries = orderedKeys(value, node).map((k) => bareKey(k) + " = " + inlineValue(value[k], childSchema(node, k)));
    return entries.length ? "{ " + entries.join(", ") + " }" : "{}";
  }
  return stringText(String(value));
}

function unitComment(value, node, si) {
  const m = typeof value === "number" && node && node.description ? node.description.match(/\[([^\][;:]+) \/ ([^\][;:]+)\]$/) : null;
  return m ? "  # " + m[si ? 2 : 1] : "";
}

// A table's own fields, then its sub-tables and lists of tables under their headers. Inside the
// tables of a problem's lists ([[tieBacks]], [[soil.layers]]) everything is written inline.
function writeTable(lines, name, object, node, si, list, level) {
  if (name) lines.push("", (list ? "[[" : "[") + name + (list ? "]]" : "]"));
  const later = [];
  for (const k of orderedKeys(object, node)) {
    const value = object[k];
    const child = childSchema(node, k);
    // An empty list of tables is left out: the model file has no way to write one.
    if (Array.isArray(value) && !value.length && child && child.type === "object") continue;
    if (level < 2 && (isTable(value) || isTableList(value))) {
      later.push(k);
      continue;
    }
    lines.push(bareKey(k) + " = " + inlineValue(value, child) + unitComment(value, child, si));
  }
  for (const k of later) {
    const value = object[k];
    const child = childSchema(node, k);
    const full = (name ? name + "." : "") + bareKey(k);
    if (isTable(value)) writeTable(lines, full, value, child, si, false, level + 1);
    else for (const item of value) writeTable(lines, full, item, child, si, true, 2);
  }
}

function modelText(tree) {
  const lines = ["# Kestro model file: the problem's input with named fields (docs/model-reference.md)."];
  const problem = resolved(schema.$defs.problem);
  const {key, list} = problems();
  if (!key) {
    lines.push("");
    writeTable(lines, "", tree, problem, isSI(tree), false, 0);
  } else {
    // Whatever else the file holds beside its list of problems stays, for the reader to judge.
    const rest = Object.assign({}, tree);
    delete rest[key];
    if (Object.keys(rest).length) lines.push("");
    writeTable(lines, "", rest, problem, false, false, 0);
    for (const p of list) writeTable(lines, key, p, problem, isSI(p), true, 0);
  }
  return lines.join("\n") + "\n";
}
