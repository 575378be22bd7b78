"use strict";
// The to-scale drawing of the wall beside the form: wall, soil, water, excavation, surcharges and
// tie-backs, drawn from the form's tree.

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
