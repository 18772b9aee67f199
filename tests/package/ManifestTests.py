"""The winget and Scoop manifests written for this build's packages (ManifestFixture.py), and
runs of the writer without an address or with one it must refuse.

The environment names what the build made: MORVANE_MANIFESTS (the fixture's folder),
MORVANE_TEST_RELEASE_URL (the address it was written for), MORVANE_VERSION, MORVANE_RELEASE_ZIP,
MORVANE_RELEASE_SETUP, MORVANE_MANIFEST_WRITER and MORVANE_SOURCE_DIR.
"""

import hashlib
import json
import os
import re
import runpy
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

import yaml

MANIFESTS = os.environ["MORVANE_MANIFESTS"]
BASE = os.environ["MORVANE_TEST_RELEASE_URL"]
VERSION = os.environ["MORVANE_VERSION"]
ZIP = os.environ["MORVANE_RELEASE_ZIP"]
SETUP = os.environ["MORVANE_RELEASE_SETUP"]
WRITER = os.environ["MORVANE_MANIFEST_WRITER"]
SOURCE = os.environ["MORVANE_SOURCE_DIR"]
IDENTIFIER = "OvixProject.Morvane"
WINGET = os.path.join(MANIFESTS, "winget", "o", "OvixProject", "Morvane", VERSION)
SCOOP = os.path.join(MANIFESTS, "scoop", "morvane.json")


# What winget's 1.10 schemas take, for the fields these manifests use: each field is
# (required, check), a check gives what is wrong with a value or None.
def text(shortest, longest, pattern=r"[\s\S]*"):
    def check(value):
        if not isinstance(value, str):
            return f"{value!r} is not text"
        if not shortest <= len(value) <= longest or not re.fullmatch(pattern, value):
            return f"{value!r} is not {shortest} to {longest} characters matching {pattern}"
        return None
    return check


def one_of(*allowed):
    return lambda value: None if value in allowed else f"{value!r} is none of {allowed}"


def list_of(check, longest):
    def check_list(value):
        if not isinstance(value, list) or not 1 <= len(value) <= longest:
            return f"{value!r} is not a list of 1 to {longest}"
        problems = [problem for element in value for problem in [check(element)] if problem]
        return "; ".join(problems) or None
    return check_list


def mapping(fields):
    def check(value):
        problems = structural_problems(value, fields)
        return "; ".join(problems) or None
    return check


def structural_problems(value, fields):
    if not isinstance(value, dict):
        return [f"{value!r} is not a mapping"]
    problems = [f"{name} is missing" for name, (required, _) in fields.items() if required and name not in value]
    problems += [f"{name} is no field of the schema" for name in value if name not in fields]
    problems += [f"{name}: {problem}" for name, item in value.items() if name in fields
                 for problem in [fields[name][1](item)] if problem]
    return problems


NO_SEPARATOR = r'[^.\s\\/:*?"<>|\x01-\x1f]{1,32}'
URL = text(10, 2048, r"[Hh][Tt][Tt][Pp][Ss]?://.+")
LOCALE = text(1, 20, r"([a-zA-Z]{2,3}|[iI]-[a-zA-Z]+|[xX]-[a-zA-Z]{1,8})(-[a-zA-Z]{1,8})*")
TAG = text(1, 40, r"\S+")


def common(manifest_type):
    return {"PackageIdentifier": (True, text(1, 128, NO_SEPARATOR + r"(\." + NO_SEPARATOR + r"){1,7}")),
            "PackageVersion": (True, text(1, 128, r'[^\\/:*?"<>|\x01-\x1f]+')),
            "ManifestType": (True, one_of(manifest_type)),
            "ManifestVersion": (True, text(5, 20, r"(0|[1-9]\d*)\.(0|[1-9]\d*)\.(0|[1-9]\d*)"))}


INSTALLER_TYPES = ("msix", "msi", "appx", "exe", "inno", "nullsoft", "wix", "burn", "portable", "font")
INSTALLER_FIELDS = {
    "Architecture": (True, one_of("x86", "x64", "arm", "arm64", "neutral")),
    "InstallerType": (True, one_of("zip", "pwa", *INSTALLER_TYPES)),
    "InstallerUrl": (True, URL),
    "InstallerSha256": (True, text(64, 64, r"[A-F0-9]{64}")),
    "Scope": (False, one_of("user", "machine")),
    "ProductCode": (False, text(1, 255)),
    "NestedInstallerType": (False, one_of(*INSTALLER_TYPES)),
    "NestedInstallerFiles": (False, list_of(mapping({"RelativeFilePath": (True, text(1, 512)),
                                                     "PortableCommandAlias": (False, text(1, 40))}), 1024)),
    "AppsAndFeaturesEntries": (False, list_of(mapping({"DisplayName": (False, text(1, 256)),
                                                       "Publisher": (False, text(1, 256)),
                                                       "DisplayVersion": (False, text(1, 128))}), 128)),
}
# The program's languages besides the default locale, en-US.
OTHER_LOCALES = ("zh-CN", "ru-RU", "es-ES", "de-DE", "fr-FR", "pt-BR", "ja-JP", "ko-KR")
LOCALE_FIELDS = {**common("locale"), "PackageLocale": (True, LOCALE), "ShortDescription": (False, text(3, 256)),
                 "Description": (False, text(3, 10000))}
SCHEMAS = {
    f"{IDENTIFIER}.yaml": ("version", {**common("version"), "DefaultLocale": (True, LOCALE)}),
    f"{IDENTIFIER}.locale.en-US.yaml": ("defaultLocale", {
        **common("defaultLocale"), "PackageLocale": (True, LOCALE), "Publisher": (True, text(2, 256)),
        "PackageName": (True, text(2, 256)), "PackageUrl": (False, URL), "License": (True, text(3, 512)),
        "Copyright": (False, text(3, 512)), "ShortDescription": (True, text(3, 256)),
        "Description": (False, text(3, 10000)), "Moniker": (False, TAG), "Tags": (False, list_of(TAG, 16))}),
    f"{IDENTIFIER}.installer.yaml": ("installer", {
        **common("installer"), "MinimumOSVersion": (False, text(1, 128, r"[0-9]+(\.[0-9]+){0,3}")),
        "Installers": (True, list_of(mapping(INSTALLER_FIELDS), 1024))}),
    **{f"{IDENTIFIER}.locale.{locale}.yaml": ("locale", LOCALE_FIELDS) for locale in OTHER_LOCALES},
}


def sha256(path):
    with open(path, "rb") as file:
        return hashlib.sha256(file.read()).hexdigest()


def read(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


def files_under(folder):
    return sorted(os.path.relpath(os.path.join(where, name), folder)
                  for where, _, names in os.walk(folder) for name in names)


def run_writer(out, release_url=None):
    environment = {name: value for name, value in os.environ.items() if name != "MORVANE_RELEASE_URL"}
    if release_url is not None:
        environment["MORVANE_RELEASE_URL"] = release_url
    return subprocess.run([sys.executable, WRITER, "--version", VERSION, "--packages", os.path.dirname(ZIP),
                           "--out", out], env=environment, capture_output=True, text=True)


class WingetManifestTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.texts = {name: read(os.path.join(WINGET, name)) for name in SCHEMAS}
        cls.manifests = {name: yaml.safe_load(text) for name, text in cls.texts.items()}
        cls.locale = cls.manifests[f"{IDENTIFIER}.locale.en-US.yaml"]
        cls.installers = {entry["InstallerType"]: entry
                          for entry in cls.manifests[f"{IDENTIFIER}.installer.yaml"]["Installers"]}

    def test_the_folder_holds_the_files_of_the_community_repository_layout(self):
        self.assertEqual(files_under(WINGET), sorted(SCHEMAS))

    def test_each_file_names_its_schema_and_has_what_the_schema_asks(self):
        for name, (manifest_type, fields) in SCHEMAS.items():
            with self.subTest(name):
                manifest = self.manifests[name]
                self.assertEqual(structural_problems(manifest, fields), [])
                version = manifest["ManifestVersion"]
                self.assertGreaterEqual(tuple(map(int, version.split("."))), (1, 10, 0))
                schema = f"https://aka.ms/winget-manifest.{manifest_type}.{version}.schema.json"
                self.assertEqual(self.texts[name].splitlines()[0], f"# yaml-language-server: $schema={schema}")

    def test_the_files_agree_on_identifier_and_version(self):
        for name, manifest in self.manifests.items():
            with self.subTest(name):
                self.assertEqual((manifest["PackageIdentifier"], manifest["PackageVersion"]), (IDENTIFIER, VERSION))

    def test_each_installer_is_the_file_made_in_this_run_under_the_release_address(self):
        cases = {
            "nullsoft": (SETUP, {"Architecture": "x64", "Scope": "user"}),
            "zip": (ZIP, {"Architecture": "x64", "NestedInstallerType": "portable",
                          "NestedInstallerFiles": [{"RelativeFilePath": "Morvane.exe",
                                                    "PortableCommandAlias": "morvane"}]}),
        }
        self.assertEqual(sorted(self.installers), sorted(cases))
        for installer_type, (path, expected) in cases.items():
            with self.subTest(installer_type):
                installer = self.installers[installer_type]
                self.assertEqual(installer["InstallerUrl"], BASE + os.path.basename(path))
                self.assertEqual(installer["InstallerSha256"], sha256(path).upper())
                self.assertEqual({name: installer.get(name) for name in expected}, expected)

    def test_the_nullsoft_installer_names_the_entry_it_writes(self):
        # Their values are compared with the installer's entry under Wine (InstallerTests.cpp).
        installer = self.installers["nullsoft"]
        self.assertIn("ProductCode", installer)
        self.assertEqual([sorted(entry) for entry in installer["AppsAndFeaturesEntries"]],
                         [["DisplayName", "DisplayVersion", "Publisher"]])

    def test_the_portable_program_is_at_the_top_of_the_zip(self):
        with zipfile.ZipFile(ZIP) as archive:
            for nested in self.installers["zip"]["NestedInstallerFiles"]:
                self.assertIn(nested["RelativeFilePath"], archive.namelist())

    def test_the_default_locale_describes_the_package(self):
        expected = {"PackageLocale": "en-US", "Publisher": "Ovix Project", "PackageName": "Morvane",
                    "Moniker": "morvane", "PackageUrl": BASE}
        self.assertEqual({name: self.locale.get(name) for name in expected}, expected)
        self.assertEqual(read(os.path.join(SOURCE, "LICENSE")).splitlines()[0], self.locale["License"] + " License")
        self.assertTrue(self.locale["Tags"])
        readme = " ".join(read(os.path.join(SOURCE, "README.md")).replace("`", "").split())
        self.assertIn(self.locale["Description"].rstrip("."), readme)

    def test_each_other_locale_describes_the_package_in_its_own_language(self):
        english = (self.locale["ShortDescription"], self.locale["Description"])
        for locale in OTHER_LOCALES:
            with self.subTest(locale):
                manifest = self.manifests[f"{IDENTIFIER}.locale.{locale}.yaml"]
                self.assertEqual(manifest["PackageLocale"], locale)
                translated = (manifest.get("ShortDescription"), manifest.get("Description"))
                self.assertTrue(all(translated), "no description")
                self.assertTrue(set(translated).isdisjoint(english), "an English text left untranslated")
                self.assertIn("Morvane", translated[1])
                # Written as they read, not as escapes, for the repository's reviewers.
                self.assertIn(translated[1], self.texts[f"{IDENTIFIER}.locale.{locale}.yaml"])


class YamlStringTest(unittest.TestCase):
    def test_any_text_comes_back_as_it_was_written(self):
        yaml_string = runpy.run_path(WRITER)["yaml_string"]
        for value in ['plain', 'quote " and \\ backslash', "tab\tnew\nline\r", "line\u2028para\u2029",
                      "\ufeffmark", "next\x85line \x9f", "\u00e9\u4e2d\u6587 \U0001F600", "\x00\x1b\x7f",
                      "\ud7ff\ue000\ufffd", "# not: a comment", "- not a list", "'single'"]:
            with self.subTest(value=value):
                document = yaml_string(value)
                self.assertNotIn("\n", document)
                self.assertEqual(yaml.safe_load("key: " + document), {"key": value})


class ScoopManifestTest(unittest.TestCase):
    def test_it_names_the_zip_made_in_this_run_and_how_to_start_it(self):
        manifest = json.loads(read(SCOOP))
        licence = read(os.path.join(SOURCE, "LICENSE")).splitlines()[0].removesuffix(" License")
        expected = {"version": VERSION, "homepage": BASE, "license": licence, "url": BASE + os.path.basename(ZIP),
                    "hash": sha256(ZIP), "bin": "Morvane.exe", "shortcuts": [["Morvane.exe", "Morvane"]]}
        self.assertEqual({name: manifest.get(name) for name in expected}, expected)
        self.assertTrue(manifest["description"])
        self.assertIn("%APPDATA%", manifest["notes"])
        with zipfile.ZipFile(ZIP) as archive:
            self.assertIn(manifest["bin"], archive.namelist())


class WriterRunTest(unittest.TestCase):
    def setUp(self):
        self.out = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.out)

    def test_without_an_address_none_is_written_and_those_of_an_earlier_run_go(self):
        shutil.copytree(MANIFESTS, self.out, dirs_exist_ok=True)
        run = run_writer(self.out)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(files_under(self.out), [])
        self.assertEqual(run.stdout, "")
        self.assertIn("MORVANE_RELEASE_URL is not set", run.stderr)

    def test_an_address_that_is_no_base_for_the_files_is_refused_and_nothing_is_written(self):
        for url in ["ftp://example.org/r/", "example.org/r/", "https://example.org/r", "https:///r/",
                    "https://user:secret@example.org/r/", "https://example.org/r/?at=", "https://example.org/r#/",
                    "https://example.org/r/\nInstallerUrl: x/", 'https://example.org/"r"/', "https://example.org/r r/",
                    "https://example.org/%zz/", "https://example.org/r\u00e9/"]:
            with self.subTest(url):
                run = run_writer(self.out, url)
                self.assertEqual(run.returncode, 2)
                self.assertIn("MORVANE_RELEASE_URL", run.stderr)
                self.assertEqual(files_under(self.out), [])

    def test_an_address_is_taken_only_with_room_left_for_the_files_names(self):
        # winget takes an InstallerUrl of 2048 characters at most: the address and a file's name.
        longest_name = max(len(os.path.basename(path)) for path in (ZIP, SETUP))
        for length, taken in ((2048, False), (2048 - longest_name + 1, False), (1900, True)):
            url = "https://example.org/" + "r" * (length - len("https://example.org/") - 1) + "/"
            with self.subTest(length=length):
                run = run_writer(self.out, url)
                self.assertEqual(run.returncode, 0 if taken else 2, run.stderr)
                if not taken:
                    self.assertEqual(files_under(self.out), [])
                    continue
                folder = os.path.join(self.out, "winget", "o", "OvixProject", "Morvane", VERSION)
                installer = yaml.safe_load(read(os.path.join(folder, f"{IDENTIFIER}.installer.yaml")))
                for entry in installer["Installers"]:
                    self.assertIsNone(URL(entry["InstallerUrl"]))

    def test_an_address_with_the_odd_characters_a_url_may_hold_comes_back_as_it_is(self):
        base = "http://example.org:8080/r/it's-&-(1),*;x=$~!+@:%41/"
        run = run_writer(self.out, base)
        self.assertEqual(run.returncode, 0, run.stderr)
        folder = os.path.join(self.out, "winget", "o", "OvixProject", "Morvane", VERSION)
        installer = yaml.safe_load(read(os.path.join(folder, f"{IDENTIFIER}.installer.yaml")))
        urls = sorted(entry["InstallerUrl"] for entry in installer["Installers"])
        self.assertEqual(urls, sorted(base + os.path.basename(path) for path in (ZIP, SETUP)))
        locale = yaml.safe_load(read(os.path.join(folder, f"{IDENTIFIER}.locale.en-US.yaml")))
        scoop = json.loads(read(os.path.join(self.out, "scoop", "morvane.json")))
        self.assertEqual((locale["PackageUrl"], scoop["homepage"]), (base, base))


if __name__ == "__main__":
    unittest.main()
