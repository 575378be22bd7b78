"use strict";
// The page of kestro serve: opens or loads a model file, runs it at the server and shows the
// results page, the largest moment and the downloads. Nothing is fetched from anywhere but the
// server that served the page.
const $ = (id) => document.getElementById(id);
let lastAnswer = null;

async function loadExamples() {
  const answer = await fetch("/api/examples");
  for (const e of (await answer.json()).examples) {
    const option = document.createElement("option");
    option.value = e.name;
    option.textContent = e.name + " — " + e.title;
    $("examples").appendChild(option);
  }
}

async function openExample(name) {
  if (!name) return;
  const answer = await fetch("/api/examples/" + encodeURIComponent(name));
  $("model").value = await answer.text();
  $("status").textContent = "opened " + name;
  edited();
}

function showErrors(errors) {
  const list = $("errors");
  list.textContent = "";
  for (const e of errors) {
    const item = document.createElement("li");
    item.className = "error";
    item.dataset.path = e.path || "";
    item.textContent = (e.path ? e.path + ": " : "") + (e.line ? "line " + e.line + ": " : "") + e.message;
    if (e.line) {
      // A click selects the line of the fault in the model file.
      item.classList.add("at-line");
      item.addEventListener("click", () => selectLine(e.line));
    }
    list.appendChild(item);
  }
}

function selectLine(number) {
  const text = $("model").value;
  let start = 0;
  for (let n = 1; n < number && start >= 0; ++n) start = text.indexOf("\n", start) + 1;
  if (start < 0) return;
  const end = text.indexOf("\n", start);
  $("model").focus();
  $("model").setSelectionRange(start, end < 0 ? text.length : end);
}

// The largest |moment| over every problem's stations, with its sign, depth and unit.
function largestMoment(results) {
  let best = null;
  for (const p of results.problems) {
    for (const s of p.stations || []) {
      if (best === null || Math.abs(s.moment) > Math.abs(best.moment)) {
        best = {moment: s.moment, depth: s.depth, problem: p.problem, unit: p.units ? p.units.moment : ""};
      }
    }
  }
  return best;
}

function downloadLink(name, text, type) {
  const a = document.createElement("a");
  a.href = URL.createObjectURL(new Blob([text], {type}));
  a.download = name;
  a.textContent = name;
  return a;
}

function showDownloads(answer) {
  const place = $("downloads");
  place.textContent = "";
  place.appendChild(downloadLink("model.out", answer.report, "text/plain"));
  place.appendChild(downloadLink("model.plt", answer.plotFile, "text/plain"));
  place.appendChild(downloadLink("model.json", JSON.stringify(answer.results, null, 1), "application/json"));
  place.appendChild(downloadLink("model.html", answer.page, "text/html"));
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
  if (!$("live").checked) return;
  clearTimeout(editTimer);
  editTimer = setTimeout(run, 500);
}

async function runOnce() {
  $("status").textContent = "running…";
  showErrors([]);
  const answer = await fetch("/api/analyses", {method: "POST", headers: {"Content-Type": "application/toml"},
                                               body: $("model").value});
  const body = await answer.json();
  if (answer.status !== 200) {
    $("status").textContent = "not analysed";
    showErrors(body.errors || [{message: body.error}]);
    return;
  }
  lastAnswer = body;
  showErrors(body.warnings || []);
  const m = largestMoment(body.results);
  $("summary").textContent = "";
  if (m) {
    const line = document.createElement("p");
    line.id = "largestMoment";
    line.dataset.value = String(m.moment);
    line.textContent = "Largest moment: " + m.moment.toPrecision(5) + " " + m.unit + " at depth " +
                       m.depth.toPrecision(4) + " (problem " + m.problem + ")";
    $("summary").appendChild(line);
  }
  $("page").srcdoc = body.page;
  showDownloads(body);
  $("status").textContent = "done";
}

function save() {
  const a = downloadLink("model.toml", $("model").value, "application/toml");
  a.click();
}

async function load(event) {
  const file = event.target.files[0];
  if (file) $("model").value = await file.text();
}

// The field under the cursor with its meaning and unit from the model file's schema.
let schema = null;

async function loadSchema() {
  schema = await (await fetch("/api/schema")).json();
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
// The template: the commented first wall of the examples.
$("new").addEventListener("click", () => openExample("firstWall"));
$("model").addEventListener("input", edited);
for (const event of ["keyup", "click", "focus"]) $("model").addEventListener(event, showField);
loadSchema();
$("save").addEventListener("click", save);
$("load").addEventListener("change", load);
loadExamples();
