"use strict";
// The page of kestro serve: opens or loads a model file, edits it in the form (form.js) or as
// text, runs it at the server and shows the results page, the largest figures and the downloads.
// Nothing is fetched from anywhere but the server that served the page.
const $ = (id) => document.getElementById(id);
let lastAnswer = null;
// The name the downloads take: the example's, the loaded file's, or "model".
let modelName = "model";

async function loadExamples() {
  const answer = await fetch("/api/examples");
  for (const e of (await answer.json()).examples) {
    const option = document.createElement("option");
    option.value = e.name;
    option.textContent = e.name + " — " + e.title;
    $("examples").appendChild(option);
  }
}

// A model opened or loaded: the results of the one before leave the page, which says what Run does.
// An answer to a run of the model before, still on its way, is not shown (see runOnce).
let modelsOpened = 0;
function clearResults() {
  ++modelsOpened;
  lastAnswer = null;
  $("summary").textContent = "";
  $("summary").classList.remove("stale");
  $("downloads").textContent = "";
  showErrors([]);
  $("page").srcdoc = '<p style="font: 0.9em sans-serif; color: #555">Run analyses the model and shows its results ' +
                     "here: the design summary, the wall and its diagrams (deflection, moment, shear, soil reaction, " +
                     "driving pressure) and the report.</p>";
}

async function openExample(name) {
  if (!name) return;
  const answer = await fetch("/api/examples/" + encodeURIComponent(name));
  $("model").value = await answer.text();
  $("status").textContent = "opened " + name;
  clearResults();
  modelName = name;
  form.stage = 0;
  textEdited(true);
  edited();
}

// The faults shown: the list is written again when the tab changes, since the form names a fault by
// its field and the model file by its line.
let shownErrors = [];

function showErrors(errors) {
  shownErrors = errors;
  const list = $("errors");
  list.textContent = "";
  const inForm = !$("form-pane").hidden;
  for (const e of errors) {
    const item = document.createElement("li");
    item.className = "error";
    item.dataset.path = e.path || "";
    // A file of a single problem has no stages to name: "stages[1]: soil layer 1 …" reads "soil layer 1 …".
    const single = form.tree && schema && !problems().key;
    const path = single ? (e.path || "").replace(/^(?:stages|problems)\[1\](?:\.|: |$)/, "") : e.path;
    const named = path ? labelOf(path) : "";
    const where = !path ? "" : named === path.split(".").pop() ? path + ": " : named + " (" + path + "): ";
    item.textContent = inForm ? where + e.message
                              : (path ? path + ": " : "") + (e.line ? "line " + e.line + ": " : "") + e.message;
    if (e.line || e.path) {
      // A click shows the fault's field in the form, when the form is shown and has it, or
      // selects its line in the model file.
      item.classList.add("at-line");
      item.addEventListener("click", () => {
        if (!$("form-pane").hidden && e.path && focusField(e.path)) return;
        if (e.line) selectLine(e.line);
      });
    }
    list.appendChild(item);
  }
}

function selectLine(number) {
  showTab("text");
  const text = $("model").value;
  let start = 0;
  for (let n = 1; n < number && start >= 0; ++n) start = text.indexOf("\n", start) + 1;
  if (start < 0) return;
  const end = text.indexOf("\n", start);
  $("model").focus();
  $("model").setSelectionRange(start, end < 0 ? text.length : end);
}

// The largest |value| of a station column over every problem, with its sign, depth and problem.
function largestAtStations(results, column) {
  let best = null;
  for (const p of results.problems) {
    for (const s of p.stations || []) {
      if (best === null || Math.abs(s[column]) > Math.abs(best.value)) best = {value: s[column], depth: s.depth, problem: p};
    }
  }
  return best;
}

// The largest anchor force of each tie-back over every problem.
function tieBackForces(results) {
  const forces = new Map();
  for (const p of results.problems) {
    for (const t of p.tieBacks || []) {
      const known = forces.get(t.number);
      if (!known || Math.abs(t.anchorForce) > Math.abs(known.value)) forces.set(t.number, {value: t.anchorForce, depth: t.depth, problem: p});
    }
  }
  return forces;
}

// The units the results page's design summary shows: kip and kip-ft where the results document
// has lb and lb-in; the others as the document gives them.
const shownUnits = {"lb": ["kip", 1e-3], "lb-in": ["kip-ft", 1 / 12000]};

function shownUnit(unit) { return shownUnits[unit] || [unit, 1]; }

// A figure as the design summary prints it: four significant digits, trailing zeros dropped (C's %.4g).
function figure(value) {
  if (!Number.isFinite(value)) return String(value);
  if (Math.abs(value) < 1e-12) return "0";
  const exponent = Math.floor(Math.log10(Math.abs(Number(value.toPrecision(4)))));
  let [digits, power] = (exponent < -4 || exponent >= 4 ? value.toExponential(3) : value.toFixed(3 - exponent)).split("e");
  if (digits.includes(".")) digits = digits.replace(/0+$/, "").replace(/\.$/, "");
  if (power === undefined) return digits;
  return digits + "e" + power[0] + power.slice(1).padStart(2, "0");
}

// A value of the results document in the unit of the design summary, e.g. "-56.56 kip-ft".
function quantity(value, unit) {
  const [shown, scale] = shownUnit(unit || "");
  return figure(value * scale) + " " + shown;
}

// A summary line; the document's own value, in full precision, is its data-value.
function summaryLine(id, text, value) {
  const line = document.createElement("p");
  line.id = id;
  line.dataset.value = String(value);
  line.textContent = text;
  $("summary").appendChild(line);
}

// Where a largest value is: its depth and, in a run of several problems or stages, which one, named as
// the results page names it ("stage 2", "long term", "problem 3").
function whereFound(found, results) {
  const units = found.problem.units || {};
  const p = found.problem;
  const which = p.stage > 0 ? "stage " + p.stage : p.longTerm ? "long term" : "problem " + p.problem;
  return figure(found.depth) + " " + (units.depth || "") + (results.problems.length > 1 ? " (" + which + ")" : "");
}

function downloadLink(name, text, type, what) {
  const a = document.createElement("a");
  if (what) a.title = what;
  a.href = URL.createObjectURL(new Blob([text], {type}));
  a.download = name;
  a.textContent = name;
  return a;
}

function showDownloads(answer) {
  const place = $("downloads");
  place.textContent = "";
  place.appendChild(downloadLink(modelName + ".out", answer.report, "text/plain", "the report"));
  place.appendChild(downloadLink(modelName + ".plt", answer.plotFile, "text/plain", "the plot file"));
  place.appendChild(downloadLink(modelName + ".json", JSON.stringify(answer.results, null, 1), "application/json",
                                 "the results document (JSON)"));
  place.appendChild(downloadLink(modelName + ".html", answer.page, "text/html", "the results page shown here"));
}

let running = false;
let again = false;

async function run() {
  if (running) {
    again = true;
    return;
  }
  running = true;
  try {
    await runOnce();
  } finally {
    running = false;
  }
  if (again) {
    again = false;
    run();
  }
}

// With "Run on edit", every edit runs the model again once typing pauses: the drawing of the wall
// and the diagrams follow the edit.
let editTimer = null;
function edited() {
  if (!$("live").checked) {
    // The results shown are those of the model before the edit: they say so until the next Run.
    if (lastAnswer && !$("summary").classList.contains("stale")) {
      $("summary").classList.add("stale");
      $("status").textContent = "edited: Run brings the results up to date";
    }
    return;
  }
  clearTimeout(editTimer);
  editTimer = setTimeout(run, 500);
}

async function runOnce() {
  $("status").textContent = "running…";
  showErrors([]);
  const opened = modelsOpened;
  const sent = $("model").value;
  const answer = await fetch("/api/analyses", {method: "POST", headers: {"Content-Type": "application/toml"}, body: sent});
  const body = await answer.json();
  if (opened !== modelsOpened) return;
  if (answer.status !== 200) {
    $("status").textContent = "not analysed";
    showErrors(body.errors || [{message: body.error}]);
    showFieldErrors(body.errors || []);
    return;
  }
  lastAnswer = body;
  // Edited while it ran: the results are those of the text as it was.
  const current = $("model").value === sent;
  $("summary").classList.toggle("stale", !current);
  showErrors(body.warnings || []);
  showFieldErrors([]);
  $("summary").textContent = "";
  const m = largestAtStations(body.results, "moment");
  if (m) {
    const units = m.problem.units || {};
    summaryLine("largestMoment", "Largest moment: " + quantity(m.value, units.moment) + (units.basis ? " " + units.basis : "") +
                " at " + whereFound(m, body.results), m.value);
  }
  const d = largestAtStations(body.results, "deflection");
  if (d) {
    summaryLine("largestDeflection", "Largest deflection: " + quantity(d.value, (d.problem.units || {}).length) + " at " +
                whereFound(d, body.results), d.value);
  }
  for (const [number, f] of tieBackForces(body.results)) {
    summaryLine("tieBack" + number, "Tie-back " + number + " at " + whereFound(f, body.results) + ": largest force " +
                quantity(f.value, (f.problem.units || {}).force) + " per anchor", f.value);
  }
  $("page").srcdoc = body.page;
  showDownloads(body);
  $("status").textContent = current ? "done" : "edited: Run brings the results up to date";
}

function save() {
  const a = downloadLink(modelName + ".toml", $("model").value, "application/toml");
  a.click();
}

async function load(event) {
  const file = event.target.files[0];
  if (!file) return;
  $("model").value = await file.text();
  // The same file chosen again (edited meanwhile) loads again.
  event.target.value = "";
  modelName = file.name.replace(/\.[^.]*$/, "") || "model";
  $("status").textContent = "loaded " + file.name;
  $("examples").value = "";
  clearResults();
  form.stage = 0;
  textEdited(true);
  edited();
}

// The printable report, made by the server: downloaded as MODELNAME.pdf, or its message shown.
async function pdf() {
  $("status").textContent = "printing…";
  const answer = await fetch("/api/pdf", {method: "POST", headers: {"Content-Type": "application/toml"},
                                          body: $("model").value});
  if (answer.status === 200) {
    const a = document.createElement("a");
    a.href = URL.createObjectURL(await answer.blob());
    a.download = modelName + ".pdf";
    a.click();
    $("status").textContent = "PDF made";
    return;
  }
  let body = {};
  try {
    body = await answer.json();
  } catch (e) {
    body = {};
  }
  const errors = body.errors || [{path: "", line: 0, message: answer.status === 404 ? "this server does not make PDFs"
                                                                                      : body.error || "status " + answer.status}];
  $("status").textContent = "no PDF";
  showErrors(errors.map((e) => Object.assign({}, e, {message: "PDF: " + e.message})));
  if (answer.status === 422) showFieldErrors(errors);
}

function showTab(name) {
  for (const tab of ["form", "text"]) {
    $(tab + "-pane").hidden = tab !== name;
    $("tab-" + tab).classList.toggle("active", tab === name);
  }
  if (shownErrors.length) showErrors(shownErrors);
}

// The field under the cursor with its meaning and unit from the model file's schema.
let schema = null;

async function loadSchema() {
  schema = await (await fetch("/api/schema")).json();
  buildForm();
  drawWall();
}

function resolved(node) {
  while (node && node.$ref) node = node.$ref.split("/").slice(1).reduce((n, part) => n[part], schema);
  if (node && node.type === "array" && node.items) return resolved(node.items);
  return node;
}

function schemaNode(path) {
  let node = resolved(schema.$defs.problem);
  for (const part of path) {
    const next = node && node.properties ? resolved(node.properties[part]) : undefined;
    if (!next) return undefined;
    node = next;
  }
  return node;
}

function fieldAtCursor() {
  const area = $("model");
  const text = area.value;
  const at = area.selectionStart;
  const lineStart = text.lastIndexOf("\n", at - 1) + 1;
  const lineEnd = text.indexOf("\n", at);
  const line = text.slice(lineStart, lineEnd < 0 ? text.length : lineEnd);
  // The section: the last [table] or [[array]] header above the cursor.
  const headers = [...text.slice(0, lineStart).matchAll(/^\s*\[\[?\s*([A-Za-z0-9_.]+)\s*\]\]?/gm)];
  let section = headers.length ? headers[headers.length - 1][1].split(".") : [];
  if (section[0] === "stages" || section[0] === "problems") section = section.slice(1);
  const header = line.match(/^\s*\[\[?\s*([A-Za-z0-9_.]+)/);
  if (header) {
    const path = header[1].split(".").filter((p, i) => i > 0 || (p !== "stages" && p !== "problems"));
    return {path, node: path.length ? schemaNode(path) : resolved(schema.$defs.problem)};
  }
  const keys = [...line.slice(0, Math.max(at - lineStart, line.indexOf("=") + 1)).matchAll(/([A-Za-z_][A-Za-z0-9_]*)\s*=/g)];
  if (!keys.length) return {path: section, node: section.length ? schemaNode(section) : undefined};
  const path = section.concat(keys.length > 1 && line.includes("{") ? [keys[0][1], keys[keys.length - 1][1]]
                                                                      : [keys[keys.length - 1][1]]);
  return {path, node: schemaNode(path)};
}

function showField() {
  if (!schema) return;
  const {path, node} = fieldAtCursor();
  $("field").textContent = node && node.description ? path.join(".") + ": " + node.description : "";
}

$("examples").addEventListener("change", (event) => openExample(event.target.value));
$("run").addEventListener("click", run);
// The template: the commented first wall of the examples, in SI units or in English units. The
// page opens with it, in the units the browser's language suggests (English units in the United
// States, Liberia and Myanmar), so that the wall and its drawing are there and Run works at once.
function suggestedUnits() {
  const region = (navigator.language || "").split("-")[1] || "";
  return ["US", "LR", "MM"].includes(region.toUpperCase()) ? "English" : "SI";
}
async function openTemplate() {
  await openExample($("templateUnits").value === "SI" ? "firstWallSI" : "firstWall");
  modelName = "model";
  $("examples").value = "";
  $("status").textContent = "the template: edit it, or press Run";
}
$("new").addEventListener("click", openTemplate);
$("templateUnits").value = suggestedUnits();
$("templateUnits").addEventListener("change", openTemplate);
$("model").addEventListener("input", () => {
  textEdited();
  edited();
});
$("tab-form").addEventListener("click", () => {
  // Text typed a moment ago reaches the form before it can be edited there.
  if (textTimer !== null) textEdited(true);
  showTab("form");
});
$("tab-text").addEventListener("click", () => showTab("text"));
$("pdf").addEventListener("click", pdf);
for (const event of ["keyup", "click", "focus"]) $("model").addEventListener(event, showField);
loadSchema();
$("save").addEventListener("click", save);
$("load").addEventListener("change", load);
loadExamples();
openTemplate();
