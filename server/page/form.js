"use strict";
// The form of the page: the model file's tree (read by the server's TOML reader, /api/model/tree)
// edited field by field and written back as model file text (modelText.js); the to-scale drawing
// of the wall (wallDrawing.js) follows the same tree. Each field's meaning and unit come from the
// model file's JSON Schema.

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
