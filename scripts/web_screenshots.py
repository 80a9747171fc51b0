#!/usr/bin/env python3
"""Draws korveld's rack page at 390 and 1280 px wide into OUT_DIR: the table with a unit whose
VIDEO is off, one that is down and one that went away, and Rimo's form showing what an apply
would change. Run by scripts/web_screenshots.sh, which starts korveld on a bench of its own:
web_screenshots.py URL OUT_DIR, with KORVEL_SIM naming korvel-sim."""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from chromium_session import start_browser  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.select import Select  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

url, out_dir = sys.argv[1], sys.argv[2]


def sim(*arguments):
    subprocess.run([os.environ["KORVEL_SIM"], *arguments], check=True, stdout=subprocess.DEVNULL)


def text_of(browser, element_id):
    return browser.find_element(By.ID, element_id).text


def draw(browser, width, name):
    # A unit that is there when the page opens and goes away while it watches.
    sim("add", "tarn", "--id", "SPARE")
    browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                            {"width": width, "height": 900, "deviceScaleFactor": 1,
                             "mobile": width < 600})
    browser.get(url)
    wait = WebDriverWait(browser, 10)
    wait.until(lambda b: text_of(b, "connection").startswith("Live"))
    wait.until(lambda b: "SPARE" in text_of(b, "rack-body"))
    sim("remove", "SPARE")
    wait.until(lambda b: "gone" in text_of(b, "rack-body"))

    browser.find_element(By.CSS_SELECTOR,
                         '#rack-body button[aria-label="Settings of Rimo STUDIO-1"]').click()
    wait.until(lambda b: text_of(b, "result").startswith("Read Rimo STUDIO-1"))
    Select(browser.find_element(By.ID, "field-UpConvertMode")).select_by_visible_text("Up 1080p")
    position = browser.find_element(By.ID, "field-HorizontalPosition")
    position.clear()
    position.send_keys("4")
    browser.find_element(By.ID, "apply").click()
    wait.until(lambda b: b.find_element(By.ID, "confirm").is_displayed())
    # Focus would draw its outline on the heading: the picture shows the page at rest.
    browser.execute_script("document.activeElement.blur(); window.scrollTo(0, 0);")

    height = browser.execute_script("return document.documentElement.scrollHeight;")
    browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                            {"width": width, "height": height, "deviceScaleFactor": 1,
                             "mobile": width < 600})
    browser.save_screenshot(os.path.join(out_dir, name))


def main():
    with tempfile.TemporaryDirectory(prefix="korvel-page-pictures-") as profile:
        browser = start_browser(profile)
        try:
            draw(browser, 390, "korveld-page-390.png")
            draw(browser, 1280, "korveld-page-1280.png")
        finally:
            browser.quit()


main()
