"use strict";
// The form of the page: the model file's tree (read by the server's TOML reader, /api/model/tree)
// edited field by field and written back as model file text, and the to-scale drawing of the wall
// drawn from the same tree. Each field's meaning and unit come from the model file's JSON Schema.

// The groups of the form, each field a path inside one problem. A table is a list of the model
// file ([[tieBacks]]); `parts` splits each of its rows into sub-rows (a layer's top and bottom).
const formGroups = [
  {title: "Problem", fields: ["title", "units"]},
  {title: "Wall", fields: ["wall.height", "wall.increments", "wall.incrementLength", "wall.excavationDepth",
                           "wall.width", "wall.maxDeflection", "wall.closureTolerance", "wall.maxIterations"]},
  {title: "Wall sections", table: "sections", columns: ["top", "bottom", "crossSection"]},
  {title: "Cross sections", table: "crossSections", columns: ["name", "shape", "I", "E", "shapeName"]},
  {title: "Soil", fields: ["soil.loading", "soil.cycles"]},
  {title: "Soil layers", table: "soil.layers", columns: ["type", "bottomDepth"], parts: ["top", "bottom"],
   partColumns: ["unitWeight", "strength", "phi", "e50", "KPY", "coefficient"]},
  {title: "Excavation and earth pressure", fields: ["earthPressure.freeHeight", "earthPressure.WA", "earthPressure.WP",
                                                    "earthPressure.modFactor", "earthPressure.backfillSlope",
                                                    "earthPressure.excavationSlope", "earthPressure.uniformPressure"]},
  {title: "Water tables", fields: ["water.backfill", "water.excavation", "water.flag"]},
  {title: "Surcharges", table: "surcharges",
   columns: ["kind", "load", "horizontalDistance", "stripWidth", "verticalDistance", "factor"]},
  {title: "Tie-backs", table: "tieBacks",
   columns: ["depth", "area", "modulus", "unbondedLength", "angle", "spacing", "prestress", "capacity"]},
  {title: "Loads on the wall", table: "loads", columns: ["from", "to", "contd", "q", "t", "p"]},
  {title: "Springs on the wall", table: "restraints", columns: ["from", "to", "contd", "s", "r"]},
  {title: "Specified deflections and slopes", table: "specifiedPoints", columns: ["station", "case", "deflection", "slope"]},
  {title: "Options", fields: ["options.earthPressure", "options.pyCurves", "options.hinge", "options.curves",
                              "options.staging", "options.softClayJ"]},
];

const form = {tree: null, stage: 0, fromForm: false};

// ---- the tree and its paths ("soil.layers[2].top.phi", lists counted from 1 as in messages) ----

function pathParts(path) {
  const parts = [];
  for (const piece of path.split(".")) {
    const m = piece.match(/^([^[]+)((?:\[\d+\])*)$/);
    if (!m) return [];
    parts.push(m[1]);
    for (const index of m[2].matchAll(/\[(\d+)\]/g)) parts.push(Number(index[1]) - 1);
  }
  return parts;
}

function valueAt(object, path) {
  let node = object;
  for (const part of pathParts(path)) {
    if (node === null || typeof node !== "object") return undefined;
    node = node[part];
  }
  return node;
}

// Sets the value at a path, making the tables on the way; undefined removes the field.
function setValueAt(object, path, value) {
  const parts = pathParts(path);
  let node = object;
  for (let i = 0; i < parts.length - 1; ++i) {
    if (node[parts[i]] === null || typeof node[parts[i]] !== "object") node[parts[i]] = {};
    node = node[parts[i]];
  }
  const last = parts[parts.length - 1];
  if (value === undefined) delete node[last];
  else node[last] = value;
}

function problems() {
  const tree = form.tree;
  if (Array.isArray(tree.stages)) return {key: "stages", list: tree.stages};
  if (Array.isArray(tree.problems)) return {key: "problems", list: tree.problems};
  return {key: "", list: [tree]};
}

function currentProblem() {
  const {list} = problems();
  form.stage = Math.min(form.stage, list.length - 1);
  return list[form.stage] || {};
}

// ---- the schema: meaning, type and unit of each field ----

function schemaOf(path) {
  let node = resolved(schema.$defs.problem);
  for (const part of pathParts(path)) {
    if (typeof part === "number") continue;
    node = node && node.properties ? resolved(node.properties[part]) : undefined;
    if (!node) return undefined;
  }
  return node;
}

function isSI(problem) { return /^si$/i.test(String(problem.units || "")); }

// The default unit of a field in the problem's unit system, from the "[English / SI]" of its
// description; a surcharge's load takes the unit of its kind.
function unitOf(path, problem) {
  const si = isSI(problem);
  if (/^surcharges\[\d+\]\.load$/.test(path)) {
    const kind = Number(valueAt(problem, path.replace(/load$/, "kind")));
    const units = {1: ["lb", "kN"], 2: ["lb/in", "kN/m"], 3: ["lb/in2", "kN/m2"]}[kind];
    return units ? units[si ? 1 : 0] : "";
  }
  const node = schemaOf(path);
  const m = node && node.description ? node.description.match(/\[([^\][;:]+) \/ ([^\][;:]+)\]$/) : null;
  return m ? m[si ? 2 : 1] : "";
}

// The choices of a coded field, read from its description ("1 soft clay, 2 stiff clay ..., 7 weak rock").
function choicesOf(path) {
  if (path === "units") return [["SI", "SI"], ["English", "English"]];
  const node = schemaOf(path);
  if (!node || !node.description) return null;
  if (node.type === "string") {
    const quoted = [...node.description.matchAll(/"([a-z-]+)"/g)].map((m) => [m[1], m[1]]);
    return quoted.length > 1 ? quoted : null;
  }
  if (node.type !== "integer") return null;
  const head = node.description.split(/;|: /)[0];
  if (!/^\d+ [a-z]/.test(head) || !/, \d+ [a-z]/.test(head)) return null;
  return [...head.matchAll(/(\d+) ([^,]+)/g)].map((m) => [m[1], m[1] + " " + m[2].trim()]);
}

// ---- the form ----

function fieldValueText(value) {
  if (value === undefined || value === null) return "";
  if (typeof value === "object") return JSON.stringify(value);
  return String(value);
}

// What a field's text stands for in the tree: a number, or a text (a quantity with its unit, a
// name); empty leaves the field out, so that its default holds.
function fieldValue(text, path) {
  const t = text.trim();
  if (t === "") return undefined;
  const node = schemaOf(path);
  if (node && node.type === "string") return text;
  if (/^[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?$/.test(t)) return Number(t);
  return t;
}

function fieldInput(path, problem) {
  const choices = choicesOf(path);
  const value = valueAt(problem, path);
  let input;
  if (choices) {
    input = document.createElement("select");
    const known = new Set(choices.map((c) => c[0]));
    const all = [["", ""], ...choices];
    if (value !== undefined && !known.has(String(value))) all.push([String(value), String(value)]);
    for (const [v, label] of all) {
      const option = document.createElement("option");
      option.value = v;
      option.textContent = label;
      input.appendChild(option);
    }
    input.value = fieldValueText(value);
  } else {
    input = document.createElement("input");
    input.type = "text";
    input.value = fieldValueText(value);
    input.size = path.endsWith("title") || path.endsWith("name") || path.endsWith("Name") ? 24 : 7;
  }
  input.dataset.path = path;
  const node = schemaOf(path);
  const unit = unitOf(path, problem);
  input.title = path + ": " + (node && node.description ? node.description : "") + (unit ? " (bare numbers in " + unit + ")" : "");
  input.addEventListener(choices ? "change" : "input", formEdited);
  input.addEventListener("focus", () => { $("field").textContent = input.title; });
  return input;
}

function unitLabel(path, problem) {
  const span = document.createElement("span");
  span.className = "unit";
  span.textContent = unitOf(path, problem);
  return span;
}

function rowButton(text, title, action) {
  const button = document.createElement("button");
  button.type = "button";
  button.textContent = text;
  button.title = title;
  button.addEventListener("click", action);
  return button;
}

function fieldsGroup(group, problem) {
  const grid = document.createElement("div");
  grid.className = "fields";
  for (const path of group.fields) {
    const label = document.createElement("label");
    label.textContent = labelOf(path);
    const input = fieldInput(path, problem);
    label.htmlFor = input.id = "f-" + path;
    const cell = document.createElement("span");
    cell.className = "cell";
    cell.append(input, unitLabel(path, problem));
    grid.append(label, cell);
  }
  return grid;
}

function header(text, unitPath, problem) {
  const th = document.createElement("th");
  th.textContent = text;
  const unit = unitPath ? unitOf(unitPath, problem) : "";
  const node = unitPath ? schemaOf(unitPath) : null;
  if (unit) {
    th.appendChild(document.createElement("br"));
    th.appendChild(unitLabel(unitPath, problem));
  }
  if (node && node.description) th.title = node.description;
  return th;
}

// A new row: a copy of the last, or an empty one (with a layer's top and bottom tables).
function newRow(group, rows) {
  if (rows.length) return JSON.parse(JSON.stringify(rows[rows.length - 1]));
  const row = {};
  for (const part of group.parts || []) row[part] = {};
  return row;
}

function tableGroup(group, problem) {
  const rows = valueAt(problem, group.table) || [];
  const table = document.createElement("table");
  table.className = "rows";
  table.dataset.table = group.table;
  const head = table.insertRow();
  head.appendChild(header("#"));
  const sample = group.table + "[1].";
  for (const c of group.columns) head.appendChild(header(labelOf(sample + c), sample + c, problem));
  if (group.parts) {
    head.appendChild(header("at"));
    for (const c of group.partColumns) {
      const path = sample + group.parts[0] + "." + c;
      head.appendChild(header(labelOf(path), path, problem));
    }
  }
  head.appendChild(header(""));
  rows.forEach((row, i) => {
    const base = group.table + "[" + (i + 1) + "]";
    for (const [k, part] of (group.parts || [null]).entries()) {
      const tr = table.insertRow();
      tr.dataset.path = base;
      tr.insertCell().textContent = k === 0 ? String(i + 1) : "";
      for (const c of group.columns) {
        const cell = tr.insertCell();
        if (k === 0) cell.appendChild(fieldInput(base + "." + c, problem));
      }
      if (part) {
        tr.insertCell().textContent = part;
        for (const c of group.partColumns) tr.insertCell().appendChild(fieldInput(base + "." + part + "." + c, problem));
      }
      const last = tr.insertCell();
      if (k === 0) {
        last.appendChild(rowButton("×", "remove row " + (i + 1), () => {
          rows.splice(i, 1);
          treeEdited(true);
        }));
      }
    }
  });
  const add = rowButton("add row", "add a row (a copy of the last)", () => {
    if (!Array.isArray(valueAt(problem, group.table))) setValueAt(problem, group.table, []);
    const list = valueAt(problem, group.table);
    list.push(newRow(group, list));
    treeEdited(true);
  });
  add.className = "add-row";
  add.dataset.table = group.table;
  const box = document.createElement("div");
  box.className = "table-box";
  box.append(table, add);
  return box;
}

function stageBar() {
  const bar = document.createElement("div");
  bar.className = "stage-bar";
  const {key, list} = problems();
  const select = document.createElement("select");
  select.id = "stage";
  list.forEach((p, i) => {
    const option = document.createElement("option");
    option.value = String(i);
    option.textContent = (key === "problems" ? "Problem " : "Stage ") + (i + 1) + (p.title ? ": " + p.title : "");
    select.appendChild(option);
  });
  select.value = String(form.stage);
  select.addEventListener("change", () => {
    form.stage = Number(select.value);
    buildForm();
    drawWall();
  });
  const add = rowButton("add stage", "add a stage after the last, a copy of the one shown", () => {
    const copy = JSON.parse(JSON.stringify(currentProblem()));
    if (!key) form.tree = {stages: [form.tree]};
    problems().list.push(copy);
    form.stage = problems().list.length - 1;
    treeEdited(true);
  });
  add.id = "addStage";
  const remove = rowButton("remove stage", "remove the stage shown", () => {
    list.splice(form.stage, 1);
    if (list.length === 1) form.tree = list[0];
    form.stage = Math.max(0, form.stage - 1);
    treeEdited(true);
  });
  remove.disabled = list.length < 2;
  // A single problem has no stages to choose from.
  select.hidden = !key;
  bar.append(select, add, remove);
  return bar;
}

function buildForm() {
  const place = $("form");
  place.textContent = "";
  if (!form.tree || !schema) return;
  const problem = currentProblem();
  place.appendChild(stageBar());
  for (const group of formGroups) {
    const set = document.createElement("fieldset");
    const legend = document.createElement("legend");
    legend.textContent = group.title;
    set.appendChild(legend);
    set.appendChild(group.table ? tableGroup(group, problem) : fieldsGroup(group, problem));
    place.appendChild(set);
  }
}

// A field of the form changed: the tree takes its value, the text and the drawing follow.
function formEdited(event) {
  const input = event.target;
  const problem = currentProblem();
  setValueAt(problem, input.dataset.path, fieldValue(input.value, input.dataset.path));
  input.classList.remove("invalid");
  const note = input.parentNode.querySelector(".field-error");
  if (note) note.remove();
  treeEdited(input.dataset.path === "units" || /\.kind$/.test(input.dataset.path));
  if (input.dataset.path === "units") {
    // Nothing is converted: a bare number now stands in the other system's unit.
    const units = document.querySelector('#form [data-path="units"]');
    const note = document.createElement("span");
    note.className = "hint units-note";
    note.textContent = " numbers without a unit are not converted: each is now taken in its field's " +
                       (isSI(problem) ? "SI" : "English") + " unit (texts such as \"25 ft\" keep theirs)";
    if (units) units.parentNode.appendChild(note);
  }
}

function treeEdited(rebuild) {
  $("model").value = modelText(form.tree);
  if (rebuild) buildForm();
  drawWall();
  edited();
}

// The text of the model file changed (typed, opened or loaded): the server reads it into the tree.
let textTimer = null;
let textRequest = 0;
function textEdited(now) {
  clearTimeout(textTimer);
  textTimer = setTimeout(() => {
    textTimer = null;
    readText();
  }, now === true ? 0 : 300);
}

async function readText() {
  const request = ++textRequest;
  const answer = await fetch("/api/model/tree", {method: "POST", headers: {"Content-Type": "application/toml"},
                                                 body: $("model").value});
  const body = await answer.json();
  if (request !== textRequest) return;
  if (answer.status !== 200) {
    // The form would write its older model over the text: it waits, unchangeable, for text it can read.
    $("form-state").textContent = "The form waits for a model file it can read: " +
                                  (body.errors || []).map((e) => "line " + e.line + ": " + e.message).join("; ");
    for (const e of $("form").querySelectorAll("input, select, button")) e.disabled = true;
    return;
  }
  $("form-state").textContent = "";
  form.tree = body.tree;
  buildForm();
  drawWall();
}

// ---- the model file written from the tree, fields in the order of the reference ----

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

// ---- errors beside their fields ----

// The form's place of a fault: a field path of the model reader ("stages[2].soil.layers[1].bottomDepth"),
// or a record the analysis names ("stages[2]: soil layer 1 of 2, value 2").
function formPlace(path) {
  let stage = 0;
  let rest = path || "";
  const m = rest.match(/^(?:stages|problems)\[(\d+)\](?:\.|: )?(.*)$/);
  if (m) {
    stage = Number(m[1]) - 1;
    rest = m[2];
  }
  const records = [[/^soil layer (\d+) of \d+, value 1$/, "soil.layers[$1].type"],
                   [/^soil layer (\d+) of \d+, value 2$/, "soil.layers[$1].bottomDepth"],
                   [/^(?:top|bottom) record of soil layer (\d+)\b.*/, "soil.layers[$1]"],
                   [/^soil layer (\d+)\b.*/, "soil.layers[$1]"],
                   [/^tie-back (\d+)\b.*/, "tieBacks[$1]"],
                   [/^surcharge (\d+)\b.*/, "surcharges[$1]"],
                   [/^wall section (\d+)\b.*/, "sections[$1]"],
                   [/^cross section (\d+)\b.*/, "crossSections[$1]"],
                   [/^wall record\b.*/, "wall"]];
  for (const [pattern, place] of records) {
    if (pattern.test(rest)) return {stage, path: rest.replace(pattern, place)};
  }
  return {stage, path: rest};
}

// Shows each fault beside its field (or its row or group where no field holds it).
function showFieldErrors(errors) {
  for (const note of document.querySelectorAll("#form .field-error")) note.remove();
  for (const input of document.querySelectorAll("#form .invalid")) input.classList.remove("invalid");
  const places = errors.map((e) => ({e, place: formPlace(e.path)})).filter((p) => p.place.path);
  if (!places.length || !form.tree) return;
  const stage = places[0].place.stage;
  if (stage !== form.stage && stage < problems().list.length) {
    form.stage = stage;
    buildForm();
    drawWall();
  }
  for (const {e, place} of places) {
    if (place.stage !== form.stage) continue;
    let path = place.path;
    let target = null;
    while (path && !target) {
      target = document.querySelector('#form [data-path="' + CSS.escape(path) + '"]');
      if (!target) path = path.includes(".") ? path.slice(0, path.lastIndexOf(".")) : "";
    }
    const note = document.createElement("span");
    note.className = "field-error error";
    note.textContent = e.message;
    note.dataset.path = place.path;
    if (!target) continue;
    if (target.tagName === "TR") {
      target.lastElementChild.appendChild(note);
    } else {
      target.classList.add("invalid");
      target.parentNode.appendChild(note);
    }
  }
}

// Gives the focus to the form's field of a fault's path; false where the form has none.
function focusField(faultPath) {
  const place = formPlace(faultPath);
  if (!form.tree || !place.path || place.stage >= problems().list.length) return false;
  if (place.stage !== form.stage) {
    form.stage = place.stage;
    buildForm();
    drawWall();
  }
  let path = place.path;
  while (path) {
    const target = document.querySelector('#form [data-path="' + CSS.escape(path) + '"]');
    if (target) {
      target.scrollIntoView({block: "center"});
      (target.tagName === "TR" ? target.querySelector("input, select") || target : target).focus();
      return true;
    }
    path = path.includes(".") ? path.slice(0, path.lastIndexOf(".")) : "";
  }
  return false;
}

// ---- the drawing: wall, soil, water, excavation, surcharges and tie-backs to scale ----

const metresPer = {m: 1, mm: 0.001, cm: 0.01, km: 1000, in: 0.0254, ft: 0.3048, yd: 0.9144};

// A length of the tree in metres: a bare number in the field's default unit, or a text with its unit.
function metres(problem, path) {
  const value = valueAt(problem, path);
  if (typeof value === "number") return value * (metresPer[unitOf(path, problem)] || NaN);
  const m = typeof value === "string" ? value.trim().match(/^([-+]?[0-9.]+(?:[eE][-+]?\d+)?)\s*([a-z]+)$/) : null;
  return m ? Number(m[1]) * (metresPer[m[2]] || NaN) : NaN;
}

function degrees(problem, path) {
  const value = valueAt(problem, path);
  if (typeof value === "number") return value;
  const m = typeof value === "string" ? value.trim().match(/^([-+]?[0-9.]+(?:[eE][-+]?\d+)?)\s*(deg|rad)?$/) : null;
  return m ? Number(m[1]) * (m[2] === "rad" ? 180 / Math.PI : 1) : 0;
}

const soilColours = {1: "#b9a58a", 2: "#a88f6e", 3: "#9c8266", 4: "#e8d49a", 5: "#cdbf9b", 6: "#9a9a9a", 7: "#b4b0a6"};

function svgElement(name, attributes, text) {
  const e = document.createElementNS("http://www.w3.org/2000/svg", name);
  for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, String(v));
  if (text !== undefined) e.textContent = text;
  return e;
}

function drawWall() {
  const svg = $("drawing");
  svg.textContent = "";
  if (!form.tree || !schema) return;
  const p = currentProblem();
  const si = isSI(p);
  const shownUnit = si ? "m" : "ft";
  const increments = Number(valueAt(p, "wall.increments"));
  const length = increments * metres(p, "wall.incrementLength");
  if (!(length > 0) || !Number.isFinite(length)) {
    svg.appendChild(svgElement("text", {x: 10, y: 20, class: "note"}, "the wall needs increments and an increment length"));
    return;
  }
  const excavation = metres(p, "wall.excavationDepth") || 0;
  const freeHeight = metres(p, "earthPressure.freeHeight");
  const backfillTop = Number.isFinite(freeHeight) ? excavation - freeHeight : 0;
  const layers = (valueAt(p, "soil.layers") || []).map((layer, i) => ({
    type: Number(layer.type), bottom: metres(p, "soil.layers[" + (i + 1) + "].bottomDepth")}));
  const deepest = Math.max(length, ...layers.map((l) => l.bottom).filter(Number.isFinite));
  const anchors = (valueAt(p, "tieBacks") || []).map((t, i) => {
    const base = "tieBacks[" + (i + 1) + "].";
    return {depth: metres(p, base + "depth"), free: metres(p, base + "unbondedLength"), angle: degrees(p, base + "angle")};
  });
  let reach = 0.7 * length;
  for (const a of anchors) {
    if (Number.isFinite(a.depth) && Number.isFinite(a.free)) reach = Math.max(reach, 1.35 * a.free * Math.cos(a.angle * Math.PI / 180) + 0.5);
  }
  const surcharges = (valueAt(p, "surcharges") || []).map((s, i) => {
    const base = "surcharges[" + (i + 1) + "].";
    return {kind: Number(s.kind), at: metres(p, base + "horizontalDistance") || 0, width: metres(p, base + "stripWidth") || 0};
  });
  for (const s of surcharges) reach = Math.max(reach, s.at + s.width + 0.5);
  const left = 0.5 * length;
  const top = Math.min(0, backfillTop) - 0.12 * deepest;
  const bottom = deepest + 0.04 * deepest;
  // Pixels: the width is fixed, the height follows the scale, the same in both directions. As on
  // the results page, the retained soil is on the left (x > 0 from the wall), the excavation on the right.
  const scale = 360 / (left + reach);
  const X = (x) => 40 + (reach - x) * scale;
  const Y = (depth) => 8 + (depth - top) * scale;
  const across = (x0, x1) => ({x: Math.min(X(x0), X(x1)), width: Math.abs(X(x1) - X(x0))});
  // The backfill's top is where the earth pressure's excavation level (freeHeight) puts it; where
  // that is not the wall's top, a line under the drawing says why.
  const offset = Number.isFinite(freeHeight) && Math.abs(backfillTop) > 1e-6 * length;
  const height = Y(bottom) + (offset ? 32 : 18);
  svg.setAttribute("viewBox", "0 0 " + (X(-left) + 8) + " " + height);
  svg.setAttribute("height", String(Math.round(height)));
  // Soil: the retained side from the backfill's top, the excavation side from the excavation.
  let layerTop = 0;
  layers.forEach((l, i) => {
    const b = Number.isFinite(l.bottom) ? l.bottom : layerTop;
    const fill = soilColours[l.type] || soilColours[1];
    const shade = i % 2 ? 0.7 : 1;  // neighbours of one kind told apart
    const backTop = Math.max(layerTop, backfillTop);
    if (b > backTop) svg.appendChild(svgElement("rect", {...across(0, reach), y: Y(backTop), height: (b - backTop) * scale,
                                                         fill, "fill-opacity": shade, class: "layer", "data-layer": i + 1}));
    const frontTop = Math.max(layerTop, excavation);
    if (b > frontTop) svg.appendChild(svgElement("rect", {...across(-left, 0), y: Y(frontTop), height: (b - frontTop) * scale,
                                                          fill, "fill-opacity": shade, class: "layer"}));
    if (b > layerTop) svg.appendChild(svgElement("text", {x: X(reach) + 4, y: Y(Math.max(layerTop, backfillTop)) + 12, class: "label"},
                                                 "layer " + (i + 1)));
    layerTop = Math.max(layerTop, b);
  });
  // Water tables, each on its side.
  for (const [path, x0, x1] of [["water.backfill", 0, reach], ["water.excavation", -left, 0]]) {
    const depth = metres(p, path);
    if (!Number.isFinite(depth) || depth > bottom) continue;
    svg.appendChild(svgElement("line", {x1: X(x0), x2: X(x1), y1: Y(depth), y2: Y(depth), class: "water"}));
    const cx = (X(x0) + X(x1)) / 2;
    svg.appendChild(svgElement("path", {d: `M${cx - 5},${Y(depth) - 8} h10 l-5,8 z`, class: "water-mark"}));
  }
  // Surcharges on the backfill.
  for (const s of surcharges) {
    const y = Y(backfillTop);
    const xs = s.kind === 3 && s.width > 0 ? [s.at, s.at + s.width / 2, s.at + s.width] : [s.at];
    if (s.kind === 3 && s.width > 0) svg.appendChild(svgElement("line", {x1: X(s.at), x2: X(s.at + s.width), y1: y - 14, y2: y - 14, class: "load"}));
    for (const x of xs) svg.appendChild(svgElement("path", {d: `M${X(x)},${y - 14} V${y - 1} l-3,-5 m3,5 l3,-5`, class: "load"}));
  }
  if (Number(valueAt(p, "earthPressure.uniformPressure")) > 0 || typeof valueAt(p, "earthPressure.uniformPressure") === "string") {
    svg.appendChild(svgElement("line", {x1: X(reach), x2: X(0), y1: Y(backfillTop) - 4, y2: Y(backfillTop) - 4, class: "load uniform"}));
  }
  // Tie-backs: the free length to scale, then a bond zone drawn a third as long.
  for (const a of anchors) {
    if (!Number.isFinite(a.depth) || !Number.isFinite(a.free)) continue;
    const c = Math.cos(a.angle * Math.PI / 180);
    const s = Math.sin(a.angle * Math.PI / 180);
    const x1 = a.free * c;
    const y1 = a.depth + a.free * s;
    svg.appendChild(svgElement("line", {x1: X(0), y1: Y(a.depth), x2: X(x1), y2: Y(y1), class: "tendon"}));
    svg.appendChild(svgElement("line", {x1: X(x1), y1: Y(y1), x2: X(x1 + 0.33 * a.free * c), y2: Y(y1 + 0.33 * a.free * s), class: "bond"}));
  }
  // Excavation and backfill surfaces, then the wall and its section boundaries.
  svg.appendChild(svgElement("line", {x1: X(-left), x2: X(0), y1: Y(excavation), y2: Y(excavation), class: "surface"}));
  svg.appendChild(svgElement("line", {x1: X(0), x2: X(reach), y1: Y(backfillTop), y2: Y(backfillTop), class: "surface"}));
  svg.appendChild(svgElement("rect", {x: X(0) - 3, y: Y(0), width: 6, height: length * scale, class: "wall"}));
  (valueAt(p, "sections") || []).forEach((section, i) => {
    const b = metres(p, "sections[" + (i + 1) + "].bottom");
    if (Number.isFinite(b) && b < length) svg.appendChild(svgElement("line", {x1: X(0) - 6, x2: X(0) + 6, y1: Y(b), y2: Y(b), class: "section"}));
  });
  // The depth scale, in the unit system's length.
  const perUnit = si ? 1 : 0.3048;
  const span = (bottom - top) / perUnit;
  const step = [1, 2, 5, 10, 20, 50, 100, 200].find((s) => span / s <= 8) || 500;
  svg.appendChild(svgElement("line", {x1: 30, x2: 30, y1: Y(0), y2: Y(deepest), class: "axis"}));
  for (let d = 0; d * perUnit <= deepest + 1e-9; d += step) {
    svg.appendChild(svgElement("line", {x1: 27, x2: 30, y1: Y(d * perUnit), y2: Y(d * perUnit), class: "axis"}));
    svg.appendChild(svgElement("text", {x: 25, y: Y(d * perUnit) + 4, "text-anchor": "end", class: "label"}, String(d)));
  }
  svg.appendChild(svgElement("text", {x: 2, y: Y(bottom) + 14, class: "label"},
                             "depth, " + shownUnit + "; wall " + figure(length / perUnit) + " " + shownUnit +
                             ", excavation " + figure(excavation / perUnit) + " " + shownUnit));
  if (offset) {
    svg.appendChild(svgElement("text", {x: 2, y: Y(bottom) + 28, class: "label", "data-note": "backfill"},
                               "backfill top " + figure(Math.abs(backfillTop) / perUnit) + " " + shownUnit +
                               (backfillTop > 0 ? " below" : " above") + " the wall's top: excavationDepth " +
                               figure(excavation / perUnit) + ", freeHeight " + figure(freeHeight / perUnit) + " " + shownUnit));
  }
  svg.dataset.wallLength = String(length);
}
