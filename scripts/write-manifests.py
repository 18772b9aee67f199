#!/usr/bin/env python3
"""Writes the winget and Scoop manifests of a release from the two packages the build made.

    MORVANE_RELEASE_URL=https://host/path/ write-manifests.py --version V --packages DIR --out DIR
    write-manifests.py --check        only checks MORVANE_RELEASE_URL, before a build

MORVANE_RELEASE_URL is the address under which the release's two files will be published; the
manifests name the files there, with their hashes. Without it no manifest is written (and those
an earlier run wrote for this version go, as they may describe other bytes). The written files'
paths go to stdout, everything else to stderr.
"""

import argparse
import hashlib
import json
import os
import re
import shutil
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
IDENTIFIER = "OvixProject.Morvane"
MANIFEST_VERSION = "1.10.0"
LOCALE = "en-US"
SHORT_DESCRIPTION = "A tiny floating bar for moving between Windows' virtual desktops with the mouse."
# The package's description in the program's other languages, one locale manifest each: the
# short description above and the README's first paragraph (the default locale's description),
# written as each language's Windows names things. Change them when either English text changes.
TRANSLATED_DESCRIPTIONS = {
    "zh-CN": ("一个小巧的浮动栏，用鼠标在 Windows 的虚拟桌面之间切换。",
              "Morvane 是一个适用于 64 位 Windows 10 及更高版本的小巧浮动栏。它的三个图片按钮让鼠标用户无需使用键盘"
              "即可在系统的虚拟桌面之间切换。"),
    "ru-RU": ("Маленькая плавающая панель для переключения между виртуальными рабочими столами Windows с помощью мыши.",
              "Morvane — маленькая плавающая панель для 64-разрядной Windows 10 и более поздних версий. Три кнопки "
              "с картинками позволяют переключаться между виртуальными рабочими столами системы мышью, без клавиатуры."),
    "es-ES": ("Una pequeña barra flotante para cambiar entre los escritorios virtuales de Windows con el ratón.",
              "Morvane es una pequeña barra flotante para Windows 10 y versiones posteriores de 64 bits. Sus tres "
              "botones con imágenes permiten cambiar entre los escritorios virtuales del sistema con el ratón, sin "
              "usar el teclado."),
    "de-DE": ("Eine kleine schwebende Leiste, mit der Sie mit der Maus zwischen den virtuellen Desktops von Windows "
              "wechseln.",
              "Morvane ist eine kleine schwebende Leiste für Windows 10 und höher (64 Bit). Mit ihren drei "
              "Bildschaltflächen wechseln Sie ohne Tastatur, nur mit der Maus, zwischen den virtuellen Desktops des "
              "Systems."),
    "fr-FR": ("Une petite barre flottante pour passer d'un bureau virtuel Windows à l'autre avec la souris.",
              "Morvane est une petite barre flottante pour Windows 10 et versions ultérieures (64 bits). Ses trois "
              "boutons illustrés permettent de passer d'un bureau virtuel du système à l'autre avec la souris, sans "
              "le clavier."),
    "pt-BR": ("Uma pequena barra flutuante para alternar entre as áreas de trabalho virtuais do Windows com o mouse.",
              "O Morvane é uma pequena barra flutuante para Windows 10 e versões posteriores de 64 bits. Com seus "
              "três botões com imagens, você alterna entre as áreas de trabalho virtuais do sistema usando o mouse, "
              "sem precisar do teclado."),
    "ja-JP": ("マウスで Windows の仮想デスクトップを切り替えるための小さなフローティング バーです。",
              "Morvane は、64 ビット版 Windows 10 以降用の小さなフローティング バーです。3 つの画像ボタンで、キーボードを"
              "使わずにマウスだけでシステムの仮想デスクトップを切り替えられます。"),
    "ko-KR": ("마우스로 Windows의 가상 데스크톱 간에 전환하는 작은 플로팅 막대입니다.",
              "Morvane은 64비트 Windows 10 이상용 작은 플로팅 막대입니다. 세 개의 그림 단추로 키보드 없이 마우스만으로 "
              "시스템의 가상 데스크톱 간에 전환할 수 있습니다."),
}
TAGS = ["virtual-desktop", "virtual-desktops", "task-view", "desktop-switcher", "toolbar", "mouse"]
SCOOP_NOTES = ("Morvane keeps its settings in %APPDATA%\\Ovix Project\\Morvane, outside Scoop's "
               "folder, so an update keeps them.")
# The characters of an RFC 3986 address and path; a query or a fragment would come before the
# files' names.
URL_CHARACTERS = re.compile(r"(?:[A-Za-z0-9\-._~!$&'()*+,;=:@/]|%[0-9A-Fa-f]{2})+\Z")
URL_HOST = re.compile(r"[A-Za-z0-9\-.]+(?::[0-9]{1,5})?\Z")
URL_LIMIT = 2048  # the longest InstallerUrl winget takes


class ReleaseError(Exception):
    pass


def release_url_problem(url):
    """Why url cannot be the base of a release's files, or None when it can."""
    if not URL_CHARACTERS.match(url):
        return ("it may hold only the characters of a URL's address and path (others written as %XX), "
                "and no query (?) or fragment (#)")
    scheme, _, rest = url.partition("://")
    if scheme not in ("https", "http"):
        return "it must start with https:// (or http://)"
    if not url.endswith("/"):
        return 'it must end in "/", as the files\' names are put after it'
    if not URL_HOST.match(rest.split("/", 1)[0]):
        return "its host must be a plain name with an optional port (no user name or password)"
    if len(url) + 64 > URL_LIMIT:
        return "it is too long"
    return None


def read_release_url():
    """MORVANE_RELEASE_URL when it is set and sound, None when it is not set."""
    url = os.environ.get("MORVANE_RELEASE_URL", "")
    if not url:
        return None
    problem = release_url_problem(url)
    if problem:
        raise ReleaseError(f"MORVANE_RELEASE_URL {json.dumps(url)} is refused: {problem}.")
    return url


def read_text(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


def nsis_uninstall_entry(script, version):
    """The uninstall entry's key name and its DisplayName, DisplayVersion and Publisher, as the
    installer script writes them."""
    defines = {"MORVANE_VERSION": version}
    defines.update(re.findall(r'^!define\s+(\w+)\s+"([^"]*)"', script, re.MULTILINE))

    def expand(text):
        def value(match):
            if match.group(1) not in defines:
                raise ReleaseError(f"The installer script uses ${{{match.group(1)}}}, which it never defines.")
            return defines[match.group(1)]
        return re.sub(r"\$\{(\w+)\}", value, text)

    key = expand("${MORVANE_UNINSTALL_KEY}")
    values = dict(re.findall(r'^\s*WriteRegStr\s+HKCU\s+"\$\{MORVANE_UNINSTALL_KEY\}"\s+"(\w+)"\s+"([^"]*)"',
                             script, re.MULTILINE))
    names = ("DisplayName", "DisplayVersion", "Publisher")
    missing = [name for name in names if name not in values]
    if missing:
        raise ReleaseError(f"The installer script writes no {', '.join(missing)} into its uninstall entry.")
    return key.rsplit("\\", 1)[-1], {name: expand(values[name]) for name in names}


def licence(text):
    """The SPDX name and the copyright line of the LICENSE file."""
    lines = [line.strip() for line in text.splitlines() if line.strip()]
    match = re.fullmatch(r"(\S+) License", lines[0]) if lines else None
    if not match:
        raise ReleaseError("LICENSE does not start with the licence's name (such as \"MIT License\").")
    copyright_line = next((line for line in lines if line.startswith("Copyright")), None)
    return match.group(1), copyright_line


def first_paragraph(readme):
    """The README's first paragraph under its title, as plain text in one line."""
    paragraph = []
    for line in readme.splitlines()[1:]:
        if line.strip():
            paragraph.append(line.strip())
        elif paragraph:
            break
    text = " ".join(paragraph)
    text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", text).replace("`", "").replace("**", "")
    # It leads into the table of buttons.
    return re.sub(r"[:\s]+$", ".", text) if text else text


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as file:
        for block in iter(lambda: file.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def yaml_printable(code):
    """True for a character a YAML file may hold as it is and no reader takes for a line break
    or a byte-order mark, so that the translations stay readable in the files."""
    return (0x20 <= code < 0x7F or 0xA0 <= code < 0xD800 or 0xE000 <= code <= 0xFFFD or code >= 0x10000) \
        and code not in (0x2028, 0x2029, 0xFEFF)


def yaml_string(text):
    """A double-quoted YAML scalar holding text exactly, whatever it holds."""
    out = []
    for character in text:
        code = ord(character)
        if character in '"\\':
            out.append("\\" + character)
        elif yaml_printable(code):
            out.append(character)
        else:
            out.append(f"\\u{code:04X}" if code <= 0xFFFF else f"\\U{code:08X}")
    return '"' + "".join(out) + '"'


def yaml_lines(value, indent=""):
    """Block-style YAML of a mapping whose leaves are strings or lists of strings and mappings."""
    lines = []
    for key, item in value.items():
        if not re.fullmatch(r"[A-Za-z][A-Za-z0-9]*", key):
            raise ValueError(key)
        if isinstance(item, str):
            lines.append(f"{indent}{key}: {yaml_string(item)}")
            continue
        if not isinstance(item, list):
            raise TypeError(key)
        lines.append(f"{indent}{key}:")
        for element in item:
            if isinstance(element, str):
                lines.append(f"{indent}- {yaml_string(element)}")
            else:
                nested = yaml_lines(element, indent + "  ")
                lines.append(indent + "- " + nested[0][len(indent) + 2:])
                lines.extend(nested[1:])
    return lines


def yaml_document(manifest_type, fields):
    schema = f"https://aka.ms/winget-manifest.{manifest_type}.{MANIFEST_VERSION}.schema.json"
    body = {"PackageIdentifier": IDENTIFIER, **fields,
            "ManifestType": manifest_type, "ManifestVersion": MANIFEST_VERSION}
    return "\n".join([f"# yaml-language-server: $schema={schema}", ""] + yaml_lines(body)) + "\n"


def winget_folder(version):
    """The package's folder in the layout of winget's community repository."""
    publisher_part, name_part = IDENTIFIER.split(".")
    return ["winget", publisher_part[0].lower(), publisher_part, name_part, version]


SCOOP_FILE = ["scoop", "morvane.json"]


def manifests(version, base, zip_path, setup_path):
    """Each manifest's path under the manifests folder and its text."""
    product_code, entry = nsis_uninstall_entry(read_text(os.path.join(ROOT, "packaging", "Morvane.nsi")), version)
    licence_name, copyright_line = licence(read_text(os.path.join(ROOT, "LICENSE")))
    description = first_paragraph(read_text(os.path.join(ROOT, "README.md")))
    if not description:
        raise ReleaseError("README.md has no paragraph under its title to describe the package.")
    zip_name, setup_name = os.path.basename(zip_path), os.path.basename(setup_path)
    zip_hash, setup_hash = sha256(zip_path), sha256(setup_path)

    folder = "/".join(winget_folder(version))
    common = {"PackageVersion": version}
    locale = {**common, "PackageLocale": LOCALE, "Publisher": entry["Publisher"], "PackageName": "Morvane",
              "PackageUrl": base, "License": licence_name}
    if copyright_line:
        locale["Copyright"] = copyright_line
    locale.update({"ShortDescription": SHORT_DESCRIPTION, "Description": description,
                   "Moniker": "morvane", "Tags": TAGS})
    installer = {**common, "MinimumOSVersion": "10.0.0.0", "Installers": [
        {"Architecture": "x64", "InstallerType": "nullsoft", "Scope": "user",
         "InstallerUrl": base + setup_name, "InstallerSha256": setup_hash.upper(),
         "ProductCode": product_code, "AppsAndFeaturesEntries": [entry]},
        {"Architecture": "x64", "InstallerType": "zip", "NestedInstallerType": "portable",
         "NestedInstallerFiles": [{"RelativeFilePath": "Morvane.exe", "PortableCommandAlias": "morvane"}],
         "InstallerUrl": base + zip_name, "InstallerSha256": zip_hash.upper()},
    ]}
    scoop = {"version": version, "description": SHORT_DESCRIPTION, "homepage": base, "license": licence_name,
             "notes": SCOOP_NOTES, "url": base + zip_name, "hash": zip_hash, "bin": "Morvane.exe",
             "shortcuts": [["Morvane.exe", "Morvane"]]}
    texts = {
        f"{folder}/{IDENTIFIER}.yaml": yaml_document("version", {**common, "DefaultLocale": LOCALE}),
        f"{folder}/{IDENTIFIER}.locale.{LOCALE}.yaml": yaml_document("defaultLocale", locale),
        f"{folder}/{IDENTIFIER}.installer.yaml": yaml_document("installer", installer),
        "/".join(SCOOP_FILE): json.dumps(scoop, indent=4, ensure_ascii=False) + "\n",
    }
    # The other locales give only what differs; winget takes the rest from the default locale.
    for package_locale, (short_description, translated) in TRANSLATED_DESCRIPTIONS.items():
        texts[f"{folder}/{IDENTIFIER}.locale.{package_locale}.yaml"] = yaml_document("locale", {
            **common, "PackageLocale": package_locale, "ShortDescription": short_description,
            "Description": translated})
    return texts


def remove_earlier(out, version):
    """Removes the manifests an earlier run wrote for this version; true when there were any."""
    out = os.path.normpath(out)
    folder = os.path.join(out, *winget_folder(version))
    scoop = os.path.join(out, *SCOOP_FILE)
    found = os.path.isdir(folder) or os.path.isfile(scoop)
    shutil.rmtree(folder, ignore_errors=True)
    if os.path.isfile(scoop):
        os.remove(scoop)
    # Up to the manifests folder, so that no empty folders are left to submit.
    for emptied in (os.path.dirname(folder), os.path.dirname(scoop)):
        while emptied != out and os.path.isdir(emptied) and not os.listdir(emptied):
            os.rmdir(emptied)
            emptied = os.path.dirname(emptied)
    return found


def write(version, packages, out):
    if not re.fullmatch(r"[0-9]+(\.[0-9]+){1,3}", version):
        raise ReleaseError(f"The version {json.dumps(version)} is not made of two to four numbers.")
    base = read_release_url()
    if base is None:
        removed = remove_earlier(out, version)
        print("No winget or Scoop manifest written: MORVANE_RELEASE_URL is not set. Set it to the address "
              "under which this release's two files will be published, ending in \"/\", to have them."
              + (f" The ones an earlier run wrote for {version} were removed." if removed else ""),
              file=sys.stderr)
        return
    zip_path = os.path.join(packages, f"Morvane-{version}-win64.zip")
    setup_path = os.path.join(packages, f"Morvane-{version}-win64-setup.exe")
    for path in (zip_path, setup_path):
        if not os.path.isfile(path):
            raise ReleaseError(f"{path} is missing: the manifests describe both packages.")
    texts = manifests(version, base, zip_path, setup_path)
    remove_earlier(out, version)
    for relative, text in texts.items():
        path = os.path.join(out, *relative.split("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as file:
            file.write(text)
        print(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="only check MORVANE_RELEASE_URL")
    parser.add_argument("--version", help="the project's version")
    parser.add_argument("--packages", help="the folder that holds the two packages")
    parser.add_argument("--out", help="the manifests folder")
    arguments = parser.parse_args()
    try:
        if arguments.check:
            read_release_url()
        elif not (arguments.version and arguments.packages and arguments.out):
            parser.error("--version, --packages and --out are needed")
        else:
            write(arguments.version, arguments.packages, arguments.out)
    except (ReleaseError, OSError) as error:
        print(error, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
