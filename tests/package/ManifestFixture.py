"""Writes the release manifests of this build's packages into a folder of the tests, as
scripts/package.sh does, and the uninstall entry that the winget manifest's nullsoft installer
names, one "Name=Value" line each in UTF-8, for the installer's test under Wine to compare.

    ManifestFixture.py WRITER VERSION PACKAGES OUT RELEASE_URL ENTRY_FILE
"""

import os
import subprocess
import sys

import yaml


def main(writer, version, packages, out, release_url, entry_file):
    environment = dict(os.environ, MORVANE_RELEASE_URL=release_url)
    subprocess.run([sys.executable, writer, "--version", version, "--packages", packages, "--out", out],
                   env=environment, check=True, stdout=subprocess.DEVNULL)
    installer = os.path.join(out, "winget", "o", "OvixProject", "Morvane", version,
                             "OvixProject.Morvane.installer.yaml")
    with open(installer, encoding="utf-8") as file:
        manifest = yaml.safe_load(file)
    nullsoft = next(entry for entry in manifest["Installers"] if entry["InstallerType"] == "nullsoft")
    names = {"ProductCode": nullsoft["ProductCode"]}
    for entry in nullsoft["AppsAndFeaturesEntries"]:
        names.update(entry)
    with open(entry_file, "w", encoding="utf-8", newline="\n") as file:
        file.writelines(f"{name}={value}\n" for name, value in names.items())


if __name__ == "__main__":
    main(*sys.argv[1:])
