"""Debian's chromium, headless, under Debian's chromedriver: for the rack page's tests and its
screenshots. Everything it visits is on loopback, so no proxy is used, by the browser or by
chromedriver's own connection."""

import os
import shutil

for _name in list(os.environ):
    if _name.lower() in ("http_proxy", "https_proxy", "all_proxy", "no_proxy"):
        del os.environ[_name]

from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402

FLAGS = ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--no-proxy-server", "--hide-scrollbars")


def start_browser(profile_folder, width=1280, height=1000):
    """A new browser with a fresh profile in `profile_folder`. Fails when chromium or
    chromedriver is missing: scripts/setup.sh installs both."""
    chromium = shutil.which("chromium")
    chromedriver = shutil.which("chromedriver")
    if not chromium or not chromedriver:
        raise AssertionError("chromium and chromedriver are needed: scripts/setup.sh installs them")
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for flag in FLAGS:
        options.add_argument(flag)
    options.add_argument(f"--window-size={width},{height}")
    options.add_argument("--user-data-dir=" + profile_folder)
    return webdriver.Chrome(service=Service(chromedriver), options=options)
