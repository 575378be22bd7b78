"""The three-stage excavation analysed both ways: every stage from the undeflected wall, and each
stage from the state the stage before it left. Prints the table of the README and draws the
deflections of the three stages side by side as staging.svg (plain SVG, no plotting library)."""
import pathlib

import kestro

HERE = pathlib.Path(__file__).resolve().parent
RUNS = {
    "independent": kestro.run(HERE.parent / "threeStageExcavation.toml"),
    "cumulative": kestro.run(HERE.parent / "threeStageExcavationCumulative.toml"),
}

print("| stage | staging | top deflection | largest deflection | largest moment | anchor force |")
print("|---|---|---|---|---|---|")
for stage in range(3):
    for staging, run in RUNS.items():
        problem = run.problems[stage]
        s = problem.stations
        top = s["deflection_m"].iloc[0] * 1000
        largest = s.loc[s["deflection_m"].abs().idxmax()]
        moment_column = [c for c in s.columns if c.startswith("moment_")][0]
        moment = s.loc[s[moment_column].abs().idxmax()]
        anchors = problem.tie_backs
        anchor = f"{anchors['tendon_kN'].iloc[0]:.1f} kN" if len(anchors) else "none"
        print(f"| {stage + 1} | {staging} | {top:.2f} mm | {largest['deflection_m'] * 1000:.2f} mm at "
              f"{largest['depth_m']:.1f} m | {moment[moment_column]:.1f} kN-m/m at {moment['depth_m']:.1f} m | {anchor} |")

# Deflection (mm, towards the excavation to the right) against depth, one panel per stage.
WIDTH, HEIGHT, PANEL, TOP, LEFT = 760, 420, 220, 40, 50
SCALE_X = PANEL / 16.0  # px per mm: -6 ... 10 mm
SCALE_Y = (HEIGHT - TOP - 30) / 12.0  # px per m
COLOURS = {"independent": "#4c72b0", "cumulative": "#c44e52"}
parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" font-family="sans-serif" font-size="12">',
         f'<rect width="{WIDTH}" height="{HEIGHT}" fill="white"/>']
for stage in range(3):
    x0 = LEFT + stage * (PANEL + 15)
    zero = x0 + 6 * SCALE_X
    parts.append(f'<text x="{x0 + PANEL / 2}" y="20" text-anchor="middle">stage {stage + 1}: excavation to {2 * (stage + 1)} m</text>')
    parts.append(f'<rect x="{x0}" y="{TOP}" width="{PANEL}" height="{12 * SCALE_Y}" fill="none" stroke="#999"/>')
    parts.append(f'<line x1="{zero}" y1="{TOP}" x2="{zero}" y2="{TOP + 12 * SCALE_Y}" stroke="#ccc"/>')
    level = TOP + 2 * (stage + 1) * SCALE_Y
    parts.append(f'<line x1="{x0}" y1="{level}" x2="{x0 + PANEL}" y2="{level}" stroke="#999" stroke-dasharray="4 3"/>')
    for mm in (-5, 0, 5, 10):
        parts.append(f'<text x="{zero + mm * SCALE_X}" y="{TOP + 12 * SCALE_Y + 15}" text-anchor="middle">{mm}</text>')
    for staging, run in RUNS.items():
        s = run.problems[stage].stations
        points = " ".join(f"{zero + d * 1000 * SCALE_X:.1f},{TOP + z * SCALE_Y:.1f}"
                          for d, z in zip(s["deflection_m"], s["depth_m"]))
        parts.append(f'<polyline points="{points}" fill="none" stroke="{COLOURS[staging]}" stroke-width="2"/>')
for depth in range(0, 13, 2):
    parts.append(f'<text x="{LEFT - 6}" y="{TOP + depth * SCALE_Y + 4}" text-anchor="end">{depth}</text>')
parts.append(f'<text x="12" y="{TOP + 6 * SCALE_Y}" transform="rotate(-90 12 {TOP + 6 * SCALE_Y})" text-anchor="middle">depth (m)</text>')
parts.append(f'<text x="{WIDTH / 2}" y="{HEIGHT - 2}" text-anchor="middle">deflection (mm), towards the excavation positive</text>')
for i, (staging, colour) in enumerate(COLOURS.items()):
    y = TOP + 12 * SCALE_Y - 40 + 16 * i
    x = LEFT + 2 * (PANEL + 15) + 10
    parts.append(f'<line x1="{x}" y1="{y - 4}" x2="{x + 20}" y2="{y - 4}" stroke="{colour}" stroke-width="2"/>')
    parts.append(f'<text x="{x + 26}" y="{y}">{staging}</text>')
parts.append("</svg>")
(HERE / "staging.svg").write_text("\n".join(parts) + "\n")
