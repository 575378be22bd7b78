"use strict";
// The page of kestro serve: edits a model file, runs it at the server and shows the results.
const $ = (id) => document.getElementById(id);

async function loadExamples() {
  const answer = await fetch("/api/examples");
  const list = (await answer.json()).examples;
  for (const e of list) {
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
}

function showErrors(errors) {
  const list = $("errors");
  list.textContent = "";
  for (const e of errors) {
    const item = document.createElement("li");
    item.className = "error";
    item.textContent = (e.path ? e.path + ": " : "") + (e.line ? "line " + e.line + ": " : "") + e.message;
    list.appendChild(item);
  }
}

async function run() {
  $("status").textContent = "running…";
  showErrors([]);
  const answer = await fetch("/api/analyses", {method: "POST", headers: {"Content-Type": "application/toml"},
                                               body: $("model").value});
  const document_ = await answer.json();
  if (answer.status !== 200) {
    $("status").textContent = "not analysed";
    showErrors(document_.errors || [{message: document_.error}]);
    return;
  }
  $("status").textContent = "done";
  $("report").textContent = document_.report;
}

$("examples").addEventListener("change", (event) => openExample(event.target.value));
$("run").addEventListener("click", run);
loadExamples();
