#!/usr/bin/env python3
"""korveld's rack page in a real browser: Debian's chromium, headless, driven over WebDriver,
against korveld on loopback serving a simulated bench of the test's own.

Run by ctest with the programs' paths in KORVELD, KORVEL_SIM and KORVELCTL. Setup installs
chromium, chromium-driver and python3-selenium, so a missing one fails the test."""

import json
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

from chromium_session import start_browser
from selenium.common.exceptions import StaleElementReferenceException
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.select import Select
from selenium.webdriver.support.ui import WebDriverWait

KORVELD = os.environ["KORVELD"]
KORVEL_SIM = os.environ["KORVEL_SIM"]
KORVELCTL = os.environ["KORVELCTL"]
TOKEN = "page-test-token-0123456789"
WAIT_SECONDS = 10

folder = None
bench_env = None
korveld = None
browser = None


def run(program, *arguments):
    done = subprocess.run([program, *arguments], env=bench_env, capture_output=True, text=True,
                          timeout=30)
    if done.returncode != 0:
        raise AssertionError(f"{program} {' '.join(arguments)}: {done.stderr}")
    return done.stdout


def sim(*arguments):
    run(KORVEL_SIM, *arguments)


def read_unit(model, target, preset=None):
    arguments = ["read", "--model", model, "--target", target, "--json"]
    if preset:
        arguments += ["--preset", str(preset)]
    return json.loads(run(KORVELCTL, *arguments))


class Korveld:
    """korveld on a free loopback port (or the one given), polling the bench every 0.1 s."""

    def __init__(self, port=0, arguments=()):
        self.process = subprocess.Popen(
            [KORVELD, "--listen", f"127.0.0.1:{port}", "--interval", "0.1", "--audit-log",
             os.path.join(folder, "audit.log"), *arguments],
            env=bench_env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        ready, _, _ = select.select([self.process.stdout], [], [], 20)
        line = self.process.stdout.readline() if ready else ""
        # "korveld: serving N units on http://127.0.0.1:PORT/", perhaps more after
        found = re.search(r"http://127\.0\.0\.1:(\d+)/", line)
        if not found:
            self.stop()
            raise AssertionError(f"korveld did not start: {line!r} {self.process.stderr.read()}")
        self.url = found.group(0)
        self.port = int(found.group(1))

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process.stdout.close()
        self.process.stderr.close()


def setUpModule():
    global folder, bench_env, korveld, browser
    folder = tempfile.mkdtemp(prefix="korvel-page-test-")
    bench_env = dict(os.environ, KORVEL_SIM_BENCH=os.path.join(folder, "bench.json"))
    sim("reset")
    sim("set", "rimo:0", "--id", "RIMO1")
    sim("add", "selk", "--id", "CAM1", "--firmware", "2.1.7")
    sim("set", "ulvo:0", "--id", "PAT")
    korveld = Korveld()
    browser = start_browser(os.path.join(folder, "chromium"))


def tearDownModule():
    if browser:
        browser.quit()
    if korveld:
        korveld.stop()
    shutil.rmtree(folder, ignore_errors=True)


def wait_for(condition, what):
    return WebDriverWait(browser, WAIT_SECONDS,
                         ignored_exceptions=(StaleElementReferenceException,)).until(
        lambda _: condition(), message=what)


def table():
    """The rack as its rows' texts: model, target ID, firmware, REF, VIDEO, state."""
    rows = []
    for row in browser.find_elements(By.CSS_SELECTOR, "#rack-body tr"):
        cells = row.find_elements(By.CSS_SELECTOR, "th, td")
        rows.append(tuple(cell.text.split("\n")[0] for cell in cells[:6]))
    return rows


def row_of(model, target):
    for row in table():
        if row[0] == model and row[1] == target:
            return row
    return None


def text_of(element_id):
    return browser.find_element(By.ID, element_id).text


def open_page(url=None):
    browser.get(url or korveld.url)
    wait_for(lambda: text_of("connection").startswith("Live"), "the page never went live")


def open_unit(model, target):
    browser.find_element(By.CSS_SELECTOR,
                         f'#rack-body button[aria-label="Settings of {model} {target}"]').click()
    wait_for(lambda: text_of("result").startswith(f"Read {model} {target}"),
             f"{model} {target} was not read")


def field(name):
    return browser.find_element(By.ID, "field-" + name)


def result():
    element = browser.find_element(By.ID, "result")
    return element.get_attribute("data-kind"), element.text


def active():
    return browser.switch_to.active_element


def tab_to(matches, what):
    """Presses Tab until the focused element is the one wanted, as a keyboard user would."""
    for _ in range(60):
        if matches(active()):
            return active()
        active().send_keys(Keys.TAB)
    raise AssertionError("Tab never reached " + what)


class RackPageTest(unittest.TestCase):
    def test_the_table_shows_every_unit_of_the_bench(self):
        open_page()
        models = ["rimo", "selk", "tarn", "ulvo"]
        units = sorted(json.loads(run(KORVEL_SIM, "list", "--json")),
                       key=lambda unit: (models.index(unit["model"]), unit["index"]))
        bench = [(unit["model"].capitalize(), unit["target_id"] or "no ID", unit["firmware"],
                  "on" if int(unit["status_word"], 16) & 1 else "off",
                  "on" if int(unit["status_word"], 16) & 2 else "off", "up") for unit in units]
        self.assertIn(("Selk", "CAM1", "2.1.7", "on", "on", "up"), bench)
        self.assertEqual(table(), bench)

    def test_changes_on_the_bench_show_without_a_reload(self):
        open_page()
        browser.execute_script("window.loadedOnce = true;")
        sim("set", "selk:1", "--status", "0x1")
        wait_for(lambda: row_of("Selk", "CAM1") == ("Selk", "CAM1", "2.1.7", "on", "off", "up"),
                 "the VIDEO change did not show")
        sim("add", "tarn", "--id", "SPARE")
        wait_for(lambda: row_of("Tarn", "SPARE") == ("Tarn", "SPARE", "1.0.0", "on", "on", "up"),
                 "the added unit did not show")
        sim("remove", "SPARE")
        wait_for(lambda: row_of("Tarn", "SPARE") == ("Tarn", "SPARE", "1.0.0", "unknown",
                                                     "unknown", "gone"),
                 "the removed unit was not marked gone")
        sim("set", "selk:1", "--status", "0x3")
        wait_for(lambda: row_of("Selk", "CAM1")[4] == "on", "VIDEO did not come back")
        self.assertTrue(browser.execute_script("return window.loadedOnce === true;"),
                        "the page was reloaded")

    def test_an_apply_from_the_form_changes_the_unit_after_its_dry_run(self):
        open_page()
        open_unit("Selk", "CAM1")
        Select(field("Input")).select_by_visible_text("HDMI")
        browser.find_element(By.ID, "apply").click()
        wait_for(lambda: browser.find_element(By.ID, "confirm").is_displayed(),
                 "no dry run was shown")
        self.assertEqual(text_of("diff-body"), "Input SDI HDMI")
        self.assertEqual(read_unit("selk", "CAM1")["fields"]["Input"]["text"], "SDI",
                         "the dry run wrote")

        browser.find_element(By.ID, "confirm-apply").click()
        wait_for(lambda: result()[1].startswith("Applied"), "the apply did not finish")
        self.assertEqual(result(), ("ok", "Applied to Selk CAM1. Input: HDMI."))
        self.assertEqual(read_unit("selk", "CAM1")["fields"]["Input"]["text"], "HDMI")

    def test_a_bad_value_shows_its_error_and_writes_nothing(self):
        cases = [
            # (typed, words the error must hold): the service's refusal, then the page's own.
            ("300", 'TestPatternNumber has no value "300"; valid: a number 1..255'),
            ("2.5", "TestPatternNumber must be a whole number from 1 to 255"),
        ]
        open_page()
        open_unit("Ulvo", "PAT")
        before = read_unit("ulvo", "PAT")["words"]
        for typed, words in cases:
            with self.subTest(typed=typed):
                number = field("TestPatternNumber")
                number.send_keys(Keys.CONTROL, "a")
                number.send_keys(typed)
                browser.find_element(By.ID, "apply").click()
                wait_for(lambda: result()[0] == "error", "no error was shown")
                kind, text = result()
                self.assertTrue(text.startswith("Error: "), text)
                self.assertIn(words, text)
                self.assertEqual(number.get_attribute("aria-invalid"), "true")
                self.assertFalse(browser.find_element(By.ID, "confirm").is_displayed())
                browser.find_element(By.ID, "read").click()
                wait_for(lambda: result()[0] == "ok", "the read after the error failed")
        self.assertEqual(read_unit("ulvo", "PAT")["words"], before)

    def test_the_whole_apply_by_keyboard_alone(self):
        open_page()
        tab_to(lambda e: e.get_attribute("aria-label") == "Settings of Rimo RIMO1",
               "the settings button of RIMO1").send_keys(Keys.ENTER)
        wait_for(lambda: result()[1].startswith("Read Rimo RIMO1"), "RIMO1 was not read")
        self.assertEqual(active().get_attribute("id"), "unit-heading")

        tab_to(lambda e: e.get_attribute("id") == "preset", "the preset").send_keys(Keys.ARROW_DOWN)
        wait_for(lambda: result()[1] == "Read Rimo RIMO1, preset 2.", "preset 2 was not read")
        tab_to(lambda e: e.get_attribute("id") == "field-VideoInputMode",
               "VideoInputMode").send_keys(Keys.ARROW_DOWN)
        self.assertEqual(browser.find_element(By.ID, "meaning-SdSetupLevelOrPeakCorrection").text,
                         "SD Setup Level")
        position = tab_to(lambda e: e.get_attribute("id") == "field-HorizontalPosition",
                          "HorizontalPosition")
        position.send_keys(Keys.CONTROL, "a")
        position.send_keys("-5")
        apply = tab_to(lambda e: e.get_attribute("id") == "apply", "Apply")
        # The focus shows as an outline, not as a colour alone.
        self.assertEqual(browser.execute_script(
            "return getComputedStyle(document.activeElement).outlineStyle;"), "solid")
        apply.send_keys(Keys.ENTER)
        wait_for(lambda: active().get_attribute("id") == "confirm-heading", "no dry run shown")
        self.assertEqual(text_of("diff-body").split("\n"),
                         ["VideoInputMode HD Analog Component SD Analog Component",
                          "HorizontalPosition 0 -5"])
        tab_to(lambda e: e.get_attribute("id") == "confirm-apply", "the confirmation").send_keys(
            Keys.ENTER)
        wait_for(lambda: result()[1].startswith("Applied"), "the apply did not finish")

        fields = read_unit("rimo", "RIMO1", preset=2)["fields"]
        self.assertEqual(fields["VideoInputMode"]["text"], "SD Analog Component")
        self.assertEqual(fields["HorizontalPosition"]["value"], -5)
        self.assertEqual(read_unit("rimo", "RIMO1", preset=1)["fields"]
                         ["HorizontalPosition"]["value"], 0)

    def test_markup_in_a_target_id_shows_as_typed(self):
        open_page()
        sim("set", "tarn:0", "--id", "<b>x</b>")
        wait_for(lambda: row_of("Tarn", "<b>x</b>") is not None, "the new ID did not show")
        open_unit("Tarn", "<b>x</b>")
        self.assertEqual(text_of("unit-heading"), "Tarn <b>x</b>")

        new_id = browser.find_element(By.ID, "new-target")
        new_id.clear()
        new_id.send_keys("<i>y")
        browser.find_element(By.ID, "rename").click()
        wait_for(lambda: result()[1] == "The target ID is now <i>y.", "the rename did not finish")
        wait_for(lambda: row_of("Tarn", "<i>y") is not None, "the renamed unit did not show")
        self.assertEqual(browser.find_elements(By.CSS_SELECTOR, "main b, main i"), [])
        self.assertEqual(read_unit("tarn", "<i>y")["target"], "<i>y")

    def test_a_token_is_asked_for_once_and_kept_out_of_the_url(self):
        token_file = os.path.join(folder, "token")
        with open(os.open(token_file, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600), "w") as f:
            f.write(TOKEN + "\n")
        guarded = Korveld(arguments=("--token-file", token_file))
        try:
            browser.get(guarded.url)
            wait_for(lambda: active().get_attribute("id") == "token-input", "no token was asked")
            active().send_keys("not-the-token-at-all", Keys.ENTER)
            wait_for(lambda: "did not accept" in text_of("token-why"), "a wrong token passed")
            active().send_keys(TOKEN, Keys.ENTER)
            wait_for(lambda: text_of("connection").startswith("Live"), "the token did not work")
            wait_for(lambda: row_of("Selk", "CAM1") is not None, "the table stayed empty")
            self.assertEqual(
                browser.execute_script("return sessionStorage.getItem('korveld-token');"), TOKEN)
            self.assertNotIn(TOKEN, browser.current_url)

            browser.refresh()
            wait_for(lambda: text_of("connection").startswith("Live"), "the reload was not live")
            self.assertFalse(browser.find_element(By.ID, "token-section").is_displayed())
        finally:
            guarded.stop()

    def test_a_dropped_connection_is_shown_and_followed_by_a_reconnect(self):
        first = Korveld()
        try:
            open_page(first.url)
            first.stop()
            wait_for(lambda: text_of("connection").startswith("Connection lost"),
                     "the drop was not shown")
            second = Korveld(port=first.port)
            try:
                wait_for(lambda: text_of("connection").startswith("Live"), "no reconnect")
            finally:
                second.stop()
        finally:
            first.stop()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
