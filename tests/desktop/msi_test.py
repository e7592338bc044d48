#!/usr/bin/python3
"""The Windows Installer package under Wine, as deployment tools run it:

    msi_test.py BUILD_DIR SOURCE_DIR

In a Wine prefix of its own: `msiexec /i sila-VERSION-x64.msi /qn` installs
without a question; the installed sila.exe is the one built and computes
12.5 x 2 (the Wine desktop test's F3 case, run on it); the list of installed
programs has one entry "Сила" with the version and the icon; `msiexec /x
... /qn` takes away every file and registry key the installation added. Then
the upgrade: an older version (the same program packed as 1.4) installed
first and this version over it leaves one entry, this version's; the older
package refuses to install over the newer one; removing the newer leaves
nothing again. The package's tables must say what it does: per machine, no
per-user registry, no reboot.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

BUILD, SOURCE = sys.argv[1], sys.argv[2]
HERE = os.path.dirname(os.path.abspath(__file__))
VERSION = re.search(r"project\(sila VERSION ([0-9.]+)", open(os.path.join(SOURCE, "CMakeLists.txt")).read()).group(1)
OLD_VERSION = "1.4"
UPGRADE_CODE = "{A292B262-FC0E-43CD-99E4-32B750E73AC0}"
UNINSTALL = r"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
# What Windows Installer keeps for itself once it has installed anything:
# the containers of its own records (empty again once the product is
# removed) and the folder of its cached packages.
INSTALLER_OWN = [re.compile(p) for p in (
    r"^\[Software\\\\Classes\\\\Installer\\\\(Features|Products|UpgradeCodes)\]$",
    r"^\[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Installer\\\\UpgradeCodes\]$",
    r"^\[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Installer\\\\UserData\\\\S-1-5-18\\\\(Components|Products)\]$",
    r"^\./windows/Installer$",
)]


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def run(*command, check=True, **kwargs):
    result = subprocess.run(command, capture_output=True, text=True, **kwargs)
    if check and result.returncode != 0:
        fail(f"{' '.join(command)} ended with {result.returncode}: {result.stdout}{result.stderr}")
    return result


def cache_value(name):
    for line in open(os.path.join(BUILD, "CMakeCache.txt")):
        if line.startswith(name + ":"):
            return line.split("=", 1)[1].strip()
    return ""


def read_registry(hive):
    """The keys of a hive of the prefix (system.reg, user.reg), each with its values as text."""
    keys, key = {}, None
    text = open(os.path.join(os.environ["WINEPREFIX"], hive + ".reg"), encoding="utf-8", errors="replace").read()
    for line in text.splitlines():
        if line.startswith("["):
            key = re.sub(r"\] \d+$", "]", line)
            keys[key] = {}
        elif key and line.startswith('"') and "=" in line:
            name, value = line.split("=", 1)
            keys[key][name.strip('"')] = decode(value)
    return keys


def decode(value):
    """A value as Wine writes it: "text" with \\xNNN for what is not ASCII."""
    value = re.sub(r'^str\(\d\):', "", value)
    if value.startswith('"') and value.endswith('"'):
        return re.sub(r"\\x([0-9a-fA-F]{1,4})", lambda m: chr(int(m.group(1), 16)), value[1:-1]).replace("\\\\", "\\")
    return value


def snapshot():
    drive = os.path.join(os.environ["WINEPREFIX"], "drive_c")
    files = set()
    for folder, dirs, names in os.walk(drive):
        for name in dirs + names:
            files.add("./" + os.path.relpath(os.path.join(folder, name), drive))
    return files | set(read_registry("system")) | {"HKCU " + k for k in read_registry("user")}


def left_behind(before):
    return sorted(k for k in snapshot() - before if not any(p.match(k) for p in INSTALLER_OWN))


def msiexec(*args, check=True):
    result = run("wine", "msiexec", *args, check=False)
    run("wineserver", "-w")
    if check and result.returncode != 0:
        fail(f"msiexec {' '.join(args)} ended with {result.returncode}")
    return result.returncode


def entries():
    """The list of installed programs: the uninstall entries named Сила."""
    system = read_registry("system")
    return {k: v for k, v in system.items() if k.startswith("[" + UNINSTALL + "\\\\") and v.get("DisplayName") == "Сила"}


def product_code(msi):
    for line in run("msiinfo", "export", msi, "Property").stdout.splitlines():
        if line.startswith("ProductCode\t"):
            return line.split("\t")[1]
    fail(f"{msi} has no product code")


def main():
    msi = os.path.join(BUILD, "windows", f"sila-{VERSION}-x64.msi")
    exe = os.path.join(BUILD, "src", "sila.exe")
    run("cmake", "--build", BUILD, "--target", "windows-package")
    work = tempfile.mkdtemp()
    try:
        # The tables: per machine, the names, version and icon, no reboot, nothing in HKCU (root 1).
        properties = dict(line.split("\t", 1) for line in run("msiinfo", "export", msi, "Property").stdout.splitlines()[3:])
        expected = {"ALLUSERS": "1", "ProductName": "Сила", "ProductVersion": VERSION, "ARPPRODUCTICON": "sila.ico",
                    "REBOOT": "ReallySuppress", "UpgradeCode": UPGRADE_CODE}
        for name, value in expected.items():
            if properties.get(name) != value:
                fail(f"the property {name} is {properties.get(name)!r}, not {value!r}")
        for line in run("msiinfo", "export", msi, "Registry").stdout.splitlines()[3:]:
            if line.split("\t")[1] not in ("2",):
                fail(f"a registry value outside the machine's part (HKLM): {line}")
        summary = run("msiinfo", "suminfo", msi).stdout
        if "Template: x64;1058" not in summary:
            fail(f"the summary's platform and language: {summary}")

        # An older version of the same program, for the upgrade.
        old_dir = os.path.join(work, "old")
        run("cmake", f"-DEXE={exe}", f"-DOUT={old_dir}", f"-DVERSION={OLD_VERSION}", f"-DSOURCE={SOURCE}",
            f"-DWIXL={cache_value('SILA_WIXL')}", f"-DMSIBUILD={cache_value('SILA_MSIBUILD')}",
            f"-DFAKETIME={cache_value('SILA_FAKETIME')}", f"-DICON={os.path.join(BUILD, 'src', 'sila.ico')}",
            "-P", os.path.join(SOURCE, "cmake", "windows_package.cmake"))
        old_msi = os.path.join(old_dir, f"sila-{OLD_VERSION}-x64.msi")
        if product_code(old_msi) == product_code(msi):
            fail("the older version has the same product code")

        os.environ.update(WINEPREFIX=os.path.join(work, "wine"), WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        run("wineboot", "-i")
        run("wineserver", "-w")
        before = snapshot()

        # Installed silently.
        msiexec("/i", msi, "/qn")
        installed = os.path.join(os.environ["WINEPREFIX"], "drive_c", "Program Files", "sila")
        if not os.path.isfile(os.path.join(installed, "sila.exe")):
            fail(f"sila.exe not installed: {os.listdir(os.path.dirname(installed))}")
        if open(os.path.join(installed, "sila.exe"), "rb").read() != open(exe, "rb").read():
            fail("the installed sila.exe is not the one built")
        if not os.path.isfile(os.path.join(installed, "copyright.txt")):
            fail("copyright.txt not installed")
        # The Start menu's shortcut. Windows puts it in the machine's Start menu
        # (ALLUSERS=1); Wine in the user's (its msi has no all-users Start menu).
        shortcuts = [k for k in snapshot() - before if k.endswith("/Start Menu/Programs/Сила.lnk")]
        if len(shortcuts) != 1:
            fail(f"no Start-menu shortcut Сила.lnk: {sorted(snapshot() - before)}")
        listed = entries()
        if len(listed) != 1:
            fail(f"{len(listed)} entries named Сила in the list of installed programs")
        (key, values), = listed.items()
        if values.get("DisplayVersion") != VERSION or values.get("Publisher") != "The sila developers":
            fail(f"the entry {key}: {values}")
        products = read_registry("system")
        icon = [v.get("ProductIcon", "") for k, v in products.items()
                if re.match(r"^\[Software\\\\Classes\\\\Installer\\\\Products\\\\[0-9A-F]{32}\]$", k)]
        if len(icon) != 1 or not icon[0].endswith("sila.ico"):
            fail(f"the product's icon in the list: {icon}")
        if any(k.startswith("HKCU") and "sila" in k.lower() for k in snapshot() - before):
            fail("the installation wrote to the user's registry")

        # The installed program computes.
        run("wineserver", "-k", check=False)
        computed = subprocess.run([sys.executable, os.path.join(HERE, "wine_test.py"),
                                   os.path.join(installed, "sila.exe"), "UnderWine.test_f3_computes"])
        if computed.returncode != 0:
            fail("the installed sila.exe does not compute 12.5 x 2")
        run("wineserver", "-k", check=False)

        # Removed silently, with everything it wrote.
        msiexec("/x", msi, "/qn")
        if left_behind(before):
            fail(f"the removal left: {left_behind(before)}")

        # Upgrade: the older version, then this one over it.
        msiexec("/i", old_msi, "/qn")
        if [v.get("DisplayVersion") for v in entries().values()] != [OLD_VERSION]:
            fail(f"after installing {OLD_VERSION}: {entries()}")
        msiexec("/i", msi, "/qn")
        if [v.get("DisplayVersion") for v in entries().values()] != [VERSION]:
            fail(f"after installing {VERSION} over {OLD_VERSION}: {entries()}")
        if open(os.path.join(installed, "sila.exe"), "rb").read() != open(exe, "rb").read():
            fail("the upgrade left no sila.exe")
        # The older one does not install over the newer.
        if msiexec("/i", old_msi, "/qn", check=False) == 0:
            fail(f"{OLD_VERSION} installed over {VERSION}")
        if [v.get("DisplayVersion") for v in entries().values()] != [VERSION]:
            fail(f"after refusing {OLD_VERSION}: {entries()}")
        msiexec("/x", msi, "/qn")
        if left_behind(before):
            fail(f"the removal after the upgrade left: {left_behind(before)}")
        run("wineserver", "-k", check=False)
        print(f"MSI test passed: {os.path.basename(msi)} {os.path.getsize(msi)} bytes; installed, ran, "
              f"removed; {OLD_VERSION} upgraded to {VERSION} with one entry; nothing left")
    finally:
        subprocess.run(["wineserver", "-k"], capture_output=True)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
