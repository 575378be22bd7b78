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


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def largest_moment(results):
    best = None
    for p in results["problems"]:
        for s in p.get("stations", []):
            if best is None or abs(s["moment"]) > abs(best):
                best = s["moment"]
    return best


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
        wait = WebDriverWait(browser, 30)
        browser.get(url)
        wait.until(lambda b: len(b.find_elements(By.CSS_SELECTOR, "#examples option")) > 1)

        # The template opens and runs.
        browser.find_element(By.ID, "new").click()
        wait.until(lambda b: "[wall]" in b.find_element(By.ID, "model").get_property("value"))
        browser.find_element(By.ID, "run").click()
        wait.until(lambda b: b.find_element(By.ID, "status").text in ("done", "not analysed"))
        check(browser.find_element(By.ID, "status").text == "done", "the template runs")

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
        check(browser.find_element(By.ID, "page").get_attribute("srcdoc").find("<svg") >= 0,
              "the results page with its drawings is shown")

        # A bad value: a negative layer bottom, and the reader's message is shown.
        bad = model.replace("bottomDepth = 5.0", "bottomDepth = -5.0", 1)
        browser.execute_script("document.getElementById('model').value = arguments[0];", bad)
        browser.find_element(By.ID, "run").click()
        wait.until(lambda b: b.find_element(By.ID, "status").text == "not analysed")
        errors = browser.find_element(By.ID, "errors").text
        check("soil layer 1 of 2" in errors and "-5.0" in errors, f"the fault of the bad layer is shown: {errors!r}")

        # Run on edit: a key typed into the corrected model runs it again without pressing Run.
        browser.execute_script("document.getElementById('model').value = arguments[0];", edited)
        browser.find_element(By.ID, "live").click()
        area = browser.find_element(By.ID, "model")
        area.send_keys(Keys.CONTROL, Keys.END)
        area.send_keys("\n")
        wait.until(lambda b: b.find_element(By.ID, "status").text == "done")
        check(float(browser.find_element(By.ID, "largestMoment").get_attribute("data-value")) == expected,
              "an edit runs the model again with Run on edit")
        # The field under the cursor shows its meaning and unit.
        browser.execute_script(
            "const a = document.getElementById('model'); const i = a.value.indexOf('bottomDepth');"
            "a.focus(); a.setSelectionRange(i + 3, i + 3); a.dispatchEvent(new Event('keyup'));")
        hint = browser.find_element(By.ID, "field").text
        check("soil.layers.bottomDepth" in hint and "[in / m]" in hint, f"the field's hint and unit: {hint!r}")
        if os.environ.get("KESTRO_PAGE_SCREENSHOT"):
            browser.set_window_size(1400, 1000)
            browser.save_screenshot(os.environ["KESTRO_PAGE_SCREENSHOT"])

        logs = [entry for entry in browser.get_log("browser") if entry["level"] == "SEVERE"]
        # The answer 422 of the bad input is expected; nothing else may be an error.
        logs = [entry for entry in logs if "422" not in entry["message"]]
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
