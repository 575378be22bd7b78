#!/usr/bin/python3
"""The page of kestro serve in a real headless Chromium: the test starts the server on a free
loopback port and stops it. Exits 77 (skipped) where chromium, chromedriver or selenium is missing.
Usage: pageTest.py KESTRO_PROGRAM EXAMPLES_DIR"""
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

try:
    from selenium import webdriver
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.ui import Select, WebDriverWait
    from selenium.webdriver.chrome.service import Service
    from selenium.common.exceptions import StaleElementReferenceException
except ImportError:
    print("python3-selenium is missing: the page test is skipped")
    sys.exit(77)

chromium = shutil.which("chromium") or shutil.which("chromium-browser")
driver_path = shutil.which("chromedriver")
if not chromium or not driver_path:
    print("chromium or chromedriver is missing: the page test is skipped")
    sys.exit(77)

program, examples = sys.argv[1], sys.argv[2]
failures = []
pdf_refused = False  # the server answered the PDF button with a message (no PDF endpoint or no Chromium)


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def largest_at_stations(results, column):
    best = None
    for p in results["problems"]:
        for s in p.get("stations", []):
            if best is None or abs(s[column]) > abs(best):
                best = s[column]
    return best


def largest_moment(results):
    return largest_at_stations(results, "moment")


def command_line_results(text, name):
    """The results document `kestro --json` writes for a model file."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, name)
        with open(path, "w") as f:
            f.write(text)
        subprocess.run([program, "--json", path], check=False, capture_output=True)
        with open(os.path.join(folder, name.replace(".toml", ".json"))) as f:
            return json.load(f)


def field(browser, path):
    return browser.find_element(By.CSS_SELECTOR, f'#form [data-path="{path}"]')


def field_value(browser, path):
    """The text of a form field, or None where the form has none; in one command, so that a form
    rebuilt meanwhile cannot leave a stale element."""
    return browser.execute_script(
        "const e = document.querySelector(`#form [data-path=\"${arguments[0]}\"]`); return e ? e.value : null;", path)


def choose_stage(browser, value):
    """Chooses a stage of the form in one command, so that a form rebuilt meanwhile cannot leave a
    stale element; False until the stage is there to choose."""
    return browser.execute_script(
        "const s = document.getElementById('stage');"
        "if (!s || ![...s.options].some((o) => o.value === arguments[0])) return false;"
        "s.value = arguments[0]; s.dispatchEvent(new Event('change')); return true;", value)


def type_into(browser, path, text):
    """Types into a field of the form as a user does: select what is there, type over it."""
    field(browser, path).send_keys(Keys.CONTROL, "a", Keys.NULL, text if text else Keys.DELETE)


def type_along(browser, path, texts):
    """Fills a field and the fields after it as a user fills a table, going on with Tab (which
    selects the next field's text): each text replaces the field's, "" clears it, None leaves it.
    All in one WebDriver command: each command takes its time."""
    keys = [Keys.CONTROL, "a", Keys.NULL]
    for i, text in enumerate(texts):
        if i:
            keys.append(Keys.TAB)
        if text is not None:
            keys.append(text if text else Keys.DELETE)
    field(browser, path).send_keys(*keys)


def shown_figure(browser, element_id):
    return float(browser.find_element(By.ID, element_id).get_attribute("data-value"))


def run_and_wait(browser, wait):
    browser.execute_script("document.getElementById('status').textContent = '';")
    browser.find_element(By.ID, "run").click()
    wait.until(lambda b: b.find_element(By.ID, "status").text in ("done", "not analysed"))
    return browser.find_element(By.ID, "status").text


server = subprocess.Popen([program, "serve", "--port", "0"], stdout=subprocess.PIPE, text=True)
try:
    line = server.stdout.readline()
    url = re.search(r"http://\S+/", line).group(0)
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for argument in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage"):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    browser = webdriver.Chrome(service=Service(driver_path), options=options)
    try:
        # Every wait polls often: a fixed delay or the default half-second poll would only add time.
        wait = WebDriverWait(browser, 30, poll_frequency=0.02, ignored_exceptions=[StaleElementReferenceException])
        browser.get(url)
        wait.until(lambda b: len(b.find_elements(By.CSS_SELECTOR, "#examples option")) > 1)

        # The page opens with the template in the form and its drawing, ready to run.
        wait.until(lambda b: b.find_elements(By.CSS_SELECTOR, '#form [data-path="soil.layers[1].bottomDepth"]'))
        check("[wall]" in browser.find_element(By.ID, "model").get_property("value")
              and browser.find_elements(By.CSS_SELECTOR, "#drawing .wall"), "the page opens with the template")
        check(not browser.find_element(By.ID, "field").is_displayed() and not browser.find_element(By.ID, "errors").is_displayed(),
              "the field hint and the list of faults take no room while empty")
        check(run_and_wait(browser, wait) == "done", "the template runs")

        # The form's writer keeps the input of every example: each example read into the form's
        # tree and written again converts into the same deck as the example itself.
        changed = browser.execute_async_script("""
            const done = arguments[arguments.length - 1];
            (async () => {
              const deck = async (text) => (await fetch("/api/convert", {method: "POST",
                  headers: {"Content-Type": "application/toml"}, body: text})).text();
              const changed = [];
              const names = (await (await fetch("/api/examples")).json()).examples.map((e) => e.name);
              for (const name of names) {
                const text = await (await fetch("/api/examples/" + name)).text();
                const tree = (await (await fetch("/api/model/tree", {method: "POST",
                    headers: {"Content-Type": "application/toml"}, body: text})).json()).tree;
                if (await deck(modelText(tree)) !== await deck(text)) changed.push(name);
              }
              return names.length ? changed : ["no examples"];
            })().then(done, (e) => done([String(e)]));""")
        check(changed == [], f"every example written again by the form converts to its own deck: {changed}")

        # A two-layer anchored wall built from the template through the form alone. The new layer
        # row is a copy of the first (its unit weight stays); the tie-back row starts empty.
        check("[in / m]" in field(browser, "wall.excavationDepth").get_attribute("title")
              and field(browser, "wall.incrementLength").find_element(By.XPATH, "following-sibling::span").text == "in",
              "a field shows its unit and its meaning")
        type_into(browser, "soil.layers[1].bottomDepth", "8 ft")
        browser.find_element(By.CSS_SELECTOR, '.add-row[data-table="soil.layers"]').click()
        Select(field(browser, "soil.layers[2].type")).select_by_value("3")
        # Along the layer's rows: bottomDepth; at its top unitWeight, strength, phi, e50, KPY,
        # coefficient; the row's remove button; at its bottom the same six.
        type_along(browser, "soil.layers[2].bottomDepth", ["40 ft", None, "1500 psf", "", "0.005", "", None, None,
                                                           None, "2500 psf", "", "0.005", ""])
        browser.find_element(By.CSS_SELECTOR, '.add-row[data-table="tieBacks"]').click()
        type_along(browser, "tieBacks[1].depth", ["3", "1.2", "29e6", "15", "15", "8", "20000"])
        layer = browser.execute_script("return currentProblem().soil.layers[1];")
        check(layer == {"type": 3, "bottomDepth": "40 ft",
                        "top": {"unitWeight": 0.0671, "strength": "1500 psf", "e50": 0.005},
                        "bottom": {"unitWeight": 0.0671, "strength": "2500 psf", "e50": 0.005}}
              and browser.execute_script("return currentProblem().tieBacks[0];") ==
              {"depth": 3, "area": 1.2, "modulus": 29e6, "unbondedLength": 15, "angle": 15, "spacing": 8, "prestress": 20000},
              f"the fields typed reach the model: {layer}")
        drawing = browser.find_element(By.ID, "drawing")
        check(len(drawing.find_elements(By.CSS_SELECTOR, "rect[data-layer]")) == 2
              and len(drawing.find_elements(By.CSS_SELECTOR, ".tendon")) == 1,
              "the drawing shows both layers and the tie-back")
        # As on the results page: the retained soil left of the wall, the tie-back going left into it.
        check(browser.execute_script("""
                  const x = (e, name) => Number(e.getAttribute(name));
                  const wall = document.querySelector('#drawing .wall'), tendon = document.querySelector('#drawing .tendon');
                  const retained = document.querySelector('#drawing rect[data-layer]');
                  return x(tendon, 'x2') < x(tendon, 'x1') && x(retained, 'x') + x(retained, 'width') <= x(wall, 'x') + x(wall, 'width') / 2 + 0.01;"""),
              "the drawing has the retained soil and the tie-back on the left, as the results page")
        check(run_and_wait(browser, wait) == "done", "the wall built in the form runs")
        page_figures = {what: shown_figure(browser, element_id) for what, element_id in
                        (("moment", "largestMoment"), ("deflection", "largestDeflection"), ("tie-back", "tieBack1"))}
        # Saved as the user saves it: the download of "Save model file".
        with tempfile.TemporaryDirectory() as downloads:
            browser.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
            browser.find_element(By.ID, "save").click()
            saved_path = os.path.join(downloads, "model.toml")
            wait.until(lambda b: os.path.exists(saved_path) and os.path.getsize(saved_path) > 0)
            with open(saved_path) as f:
                saved = f.read()
            # The PDF button: the printable report downloaded as model.pdf, or, where the server
            # cannot print, its message shown.
            browser.find_element(By.ID, "pdf").click()
            wait.until(lambda b: b.find_element(By.ID, "status").text in ("PDF made", "no PDF"))
            if browser.find_element(By.ID, "status").text == "PDF made":
                pdf_path = os.path.join(downloads, "model.pdf")
                wait.until(lambda b: os.path.exists(pdf_path) and os.path.getsize(pdf_path) > 0)
                with open(pdf_path, "rb") as f:
                    check(f.read(5) == b"%PDF-", "the PDF button downloads the printable report")
            else:
                pdf_message = browser.find_element(By.ID, "errors").text
                pdf_refused = True
                check(pdf_message.startswith("PDF: "), f"the server's reason for no PDF is shown: {pdf_message!r}")
        check(saved == browser.find_element(By.ID, "model").get_property("value"), "the saved file is the model file shown")
        check("[[tieBacks]]" in saved and saved.count("[[soil.layers]]") == 2, "the saved file has two layers and a tie-back")
        results = command_line_results(saved, "model.toml")
        expected = {"moment": largest_at_stations(results, "moment"),
                    "deflection": largest_at_stations(results, "deflection"),
                    "tie-back": results["problems"][0]["tieBacks"][0]["anchorForce"]}
        check(page_figures == expected, f"kestro on the saved file gives the page's figures: {page_figures} {expected}")
        # The figures shown are those of the design summary: its units and four significant digits.
        shown = {what: browser.find_element(By.ID, element_id).text for what, element_id in
                 (("moment", "largestMoment"), ("deflection", "largestDeflection"), ("tie-back", "tieBack1"))}
        check(f"{expected['moment'] / 12000:.4g} kip-ft per ft of wall at " in shown["moment"]
              and f"{expected['deflection']:.4g} in at " in shown["deflection"]
              and f"Tie-back 1 at 3 ft: largest force {expected['tie-back'] / 1000:.4g} kip" in shown["tie-back"],
              f"the figures in kip-ft, in and kip: {shown}")

        # A bad value typed in the form: the second layer's bottom above its top. The reader's
        # message shows beside that field.
        type_into(browser, "soil.layers[2].bottomDepth", "5 ft")
        check(run_and_wait(browser, wait) == "not analysed", "a layer bottom above its top is refused")
        bad_field = field(browser, "soil.layers[2].bottomDepth")
        beside = bad_field.find_element(By.XPATH, "following-sibling::*[contains(@class, 'field-error')]").text
        check("invalid" in bad_field.get_attribute("class") and "not below the bottom of layer 1" in beside,
              f"the reader's message beside the field: {beside!r}")
        listed = browser.find_element(By.ID, "errors").text
        check(listed.startswith("Bottom depth (soil.layers[2].bottomDepth): ") and "line " not in listed,
              f"the list names the field by its label and cites no line of the hidden model file: {listed!r}")
        # A row removed, and a stage added (a copy of the one shown): the text follows.
        browser.find_element(By.CSS_SELECTOR, '#form tr[data-path="tieBacks[1]"] button').click()
        model_text = browser.find_element(By.ID, "model").get_property("value")
        check("[[tieBacks]]" not in model_text and "[[soil.layers]]" in model_text, "a removed row leaves the model file")
        browser.find_element(By.ID, "addStage").click()
        model_text = browser.find_element(By.ID, "model").get_property("value")
        check(model_text.count("[[stages]]") == 2 and model_text.count("[[stages.soil.layers]]") == 4
              and len(browser.find_elements(By.CSS_SELECTOR, "#stage option")) == 2,
              "an added stage is a copy of the one shown")

        # An example, its third stage dug deeper, run: the page's largest moment is the command line's.
        Select(browser.find_element(By.ID, "examples")).select_by_value("threeStageExcavation")
        wait.until(lambda b: "STAGE 3" in b.find_element(By.ID, "model").get_property("value"))
        model = browser.find_element(By.ID, "model").get_property("value")
        stage3 = model.index("STAGE 3")
        at = model.index("excavationDepth = ", stage3)
        end = model.index("\n", at)
        edited = model[:at] + "excavationDepth = 6.6  # m" + model[end:]
        browser.execute_script("document.getElementById('model').value = arguments[0];", edited)
        browser.find_element(By.ID, "run").click()
        wait.until(lambda b: b.find_element(By.ID, "status").text in ("done", "not analysed"))
        shown = float(browser.find_element(By.ID, "largestMoment").get_attribute("data-value"))
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "edited.toml")
            with open(path, "w") as f:
                f.write(edited)
            subprocess.run([program, "--json", path], check=False, capture_output=True)
            with open(os.path.join(folder, "edited.json")) as f:
                expected = largest_moment(json.load(f))
        check(shown == expected, f"largest moment of the edited example: page {shown}, command line {expected}")
        check(edited != model, "the excavation depth of stage 3 was edited")
        check(browser.execute_script("return document.getElementById('page').srcdoc.includes('<svg');"),
              "the results page with its drawings is shown")

        # The text edited: the form follows it.
        browser.execute_script("const a = document.getElementById('model'); a.value = arguments[0];"
                               "a.dispatchEvent(new Event('input'));", edited)

        wait.until(lambda b: choose_stage(b, "2") and field_value(b, "wall.excavationDepth") == "6.6")
        check(True, "the form follows an edit of the text")

        # A bad value: a negative layer bottom, typed in the form. The analysis refuses it; its
        # message is in the list and beside the field.
        wait.until(lambda b: choose_stage(b, "0") and b.execute_script("return form.stage === 0;"))
        type_into(browser, "soil.layers[1].bottomDepth", "-5")
        check(run_and_wait(browser, wait) == "not analysed", "a negative layer bottom is refused")
        errors = browser.find_element(By.ID, "errors").text
        check("soil layer 1 of 2" in errors and "-5.0" in errors, f"the fault of the bad layer is shown: {errors!r}")
        check("line " not in errors,
              f"in the form the fault names its field, not a line of the model file: {errors!r}")
        beside = field(browser, "soil.layers[1].bottomDepth").find_element(By.XPATH, "following-sibling::*").text
        check("expected a bottom depth not above the top of the wall" in beside, f"and beside its field: {beside!r}")
        browser.find_element(By.CSS_SELECTOR, "#errors li").click()
        check(browser.execute_script("return document.activeElement.dataset.path") == "soil.layers[1].bottomDepth",
              "a click on the message gives its field the focus")

        # Run on edit: a key typed into the corrected model runs it again without pressing Run.
        browser.find_element(By.ID, "tab-text").click()
        browser.execute_script("document.getElementById('model').value = arguments[0];", edited)
        browser.find_element(By.ID, "live").click()
        area = browser.find_element(By.ID, "model")
        area.send_keys(Keys.CONTROL, Keys.END)
        area.send_keys("\n")
        wait.until(lambda b: b.find_element(By.ID, "status").text == "done")
        check(float(browser.find_element(By.ID, "largestMoment").get_attribute("data-value")) == expected,
              "an edit runs the model again with Run on edit")
        # Run on edit off again: what follows checks the page between runs.
        browser.find_element(By.ID, "live").click()
        # The field under the cursor shows its meaning and unit.
        browser.execute_script(
            "const a = document.getElementById('model'); const i = a.value.indexOf('bottomDepth');"
            "a.focus(); a.setSelectionRange(i + 3, i + 3); a.dispatchEvent(new Event('keyup'));")
        hint = browser.find_element(By.ID, "field").text
        check("soil.layers.bottomDepth" in hint and "[in / m]" in hint, f"the field's hint and unit: {hint!r}")
        # The saved file loaded again: the form shows the wall built in it.
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "anchored.toml")
            with open(path, "w") as f:
                f.write(saved)
            browser.find_element(By.ID, "tab-form").click()
            browser.find_element(By.ID, "load").send_keys(path)
            wait.until(lambda b: b.find_elements(By.CSS_SELECTOR, '#form [data-path="tieBacks[1].depth"]'))
            check(browser.find_element(By.ID, "model").get_property("value") == saved
                  and field_value(browser, "soil.layers[2].bottomDepth") == "40 ft",
                  "the saved model file loads into the form")
            # New from template: the template again, and the results of the model before leave the page.
            browser.find_element(By.ID, "new").click()
            wait.until(lambda b: (field_value(b, "title") or "").startswith("CANTILEVER PZ27"))
            check(browser.find_element(By.ID, "summary").text == "" and not browser.find_elements(By.CSS_SELECTOR, "#downloads a"),
                  "New from template opens the template without the results of the model before")
            # The same file chosen again loads again.
            browser.find_element(By.ID, "load").send_keys(path)
            wait.until(lambda b: field_value(b, "tieBacks[1].depth") is not None)
            check(browser.find_element(By.ID, "model").get_property("value") == saved, "the same file loads a second time")
        # The SI template, chosen beside "New from template": every field labelled in engineering
        # words, not by its name in the model file; an anchored wall built on it through the form runs.
        Select(browser.find_element(By.ID, "templateUnits")).select_by_value("SI")
        wait.until(lambda b: (field_value(b, "title") or "").startswith("CANTILEVER SHEET-PILE WALL IN MEDIUM DENSE SAND, 3 M"))
        raw = browser.execute_script("""
            const names = new Set([...document.querySelectorAll('#form [data-path]')]
                .map((e) => e.dataset.path.split('.').pop().replace(/\\[\\d+\\]$/, '').toLowerCase()));
            const labels = [...document.querySelectorAll('#form label, #form th')]
                .map((e) => (e.firstChild ? e.firstChild.textContent : '').trim()).filter((t) => t && t !== '#');
            return labels.filter((t) => names.has(t.toLowerCase()));""")
        check(raw == [], f"no field is labelled by its name in the model file: {raw}")
        check(field(browser, "wall.incrementLength").find_element(By.XPATH, "following-sibling::span").text == "m",
              "the SI template's fields are in SI units")
        # On a screen of 1280 x 800 the form and the results stand side by side, nothing cut at the right.
        browser.set_window_size(1280, 800)
        cut = browser.execute_script("""
            const width = document.documentElement.clientWidth;
            const right = (id) => document.getElementById(id).getBoundingClientRect().right;
            return {page: right('page') > width, form: right('input') > width,
                    scroll: document.documentElement.scrollWidth > width};""")
        check(not any(cut.values()), f"the page fits 1280 px without a cut: {cut}")
        browser.find_element(By.CSS_SELECTOR, '.add-row[data-table="tieBacks"]').click()
        # Depth, tendon area, modulus, free length, inclination, spacing, prestress: m, m2, kN/m2, m, deg, m, kN.
        type_along(browser, "tieBacks[1].depth", ["1", "0.0005", "2e8", "5", "15", "2", "100"])
        check(run_and_wait(browser, wait) == "done", "the SI anchored wall built in the form runs")
        shown = browser.find_element(By.ID, "tieBack1").text
        check("Tie-back 1 at 1 m" in shown and " kN" in shown, f"its tie-back force in kN: {shown!r}")

        if os.environ.get("KESTRO_PAGE_SCREENSHOT"):
            browser.set_window_size(1400, 1000)
            browser.save_screenshot(os.environ["KESTRO_PAGE_SCREENSHOT"])

        logs = [entry for entry in browser.get_log("browser") if entry["level"] == "SEVERE"]
        # The answer 422 of the bad input is expected; nothing else may be an error.
        logs = [entry for entry in logs if "422" not in entry["message"]
                and not (pdf_refused and "/api/pdf" in entry["message"])]
        check(not logs, f"no console errors: {logs}")
    finally:
        browser.quit()
finally:
    server.send_signal(signal.SIGINT)
    try:
        server.wait(timeout=10)
    except subprocess.TimeoutExpired:
        server.kill()
        failures.append("the server did not stop on Ctrl-C")
    check(server.returncode == 0, f"the server stopped cleanly on Ctrl-C (status {server.returncode})")

sys.exit(1 if failures else 0)
