"""The macOS bundle's Info.plist parses and hands sample: links to Pendrel.

usage: info_plist_test.py Info.plist
"""
import plistlib
import sys

with open(sys.argv[1], "rb") as f:
    plist = plistlib.load(f)

missing = [key for key in ("CFBundleExecutable", "CFBundleIdentifier", "CFBundleName", "CFBundlePackageType",
                           "CFBundleShortVersionString", "CFBundleURLTypes") if key not in plist]
schemes = [scheme for url_type in plist.get("CFBundleURLTypes", []) for scheme in url_type.get("CFBundleURLSchemes", [])]
if missing:
    sys.exit(f"Info.plist lacks {', '.join(missing)}")
if "sample" not in schemes:
    sys.exit(f"Info.plist declares the URL schemes {schemes}, not sample")
