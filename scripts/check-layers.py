#!/usr/bin/env python3
"""Fails when an #include crosses the layers the wrong way.

Every quoted include of a layer's source is resolved as the compiler resolves it, to a file
of some layer. The include is allowed when that file is the layer's own, or a public header
(under an include/ folder) of a layer that ALLOWED lets it use; a public header includes
public headers alone. tests/, bench/ and fuzz/ may
include anything. Run from anywhere: scripts/check-layers.py
"""
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The source folder of each layer; the longest one that holds a file names its layer.
LAYERS = {
    'platform/include/win16': 'win16',
    'platform/host': 'host',
    'platform/host/headless': 'host_headless',
    'platform/host/sdl': 'host_sdl',
    'platform/kernel': 'kernel',
    'platform/gdi': 'gdi',
    'platform/user': 'user',
    'platform/mmsystem': 'mmsystem',
    'platform/commdlg': 'commdlg',
    'resources': 'resources',
    'dib': 'dib',
    'shell': 'shell',
    'saver': 'saver',
    'app': 'app',
    'tools/dibtool': 'dibtool',
    'tools/rc_dialogs': 'rc_dialogs',
}

# What each layer may include besides its own headers: a layer's public headers, or with
# "layer:header" that one header alone.
PLATFORM = ['win16', 'kernel', 'gdi', 'user', 'mmsystem', 'commdlg']
ALLOWED = {
    'win16': [],
    'host': [],
    'host_headless': ['host'],
    'host_sdl': ['host'],
    'kernel': ['win16'],
    'gdi': ['win16', 'kernel', 'host'],
    'user': ['win16', 'kernel', 'gdi', 'host'],
    'mmsystem': ['win16', 'kernel', 'host'],
    'commdlg': ['win16', 'kernel', 'gdi', 'user', 'host'],
    # The modules of the program: the Win16 headers and each other's, downward; the loader's
    # description of a module for the module's own image.
    'resources': ['win16', 'kernel:platform/module_image.h'],
    'dib': ['win16'],
    'shell': ['win16', 'resources', 'kernel:platform/module_image.h'],
    'saver': ['win16', 'dib', 'shell', 'resources'],
    # The start-up code picks a host and starts the module: it may use every layer.
    'app': PLATFORM + ['host', 'host_headless', 'host_sdl', 'resources', 'dib', 'shell', 'saver'],
    # The image library on the command line, on a headless host, with the platform's own
    # conversion of file names and JSON strings, and the loader's description of its module,
    # which holds its dialog templates.
    'dibtool': ['win16', 'dib', 'host', 'host_headless', 'kernel:platform/text_encoding.h',
                'kernel:platform/json_text.h', 'kernel:platform/module_image.h',
                'kernel:platform/replacement_file.h', 'kernel:platform/memory_diagnostics.h'],
    # The build step that writes the module's dialog templates in the form DialogBox reads.
    'rc_dialogs': ['win16', 'user:user/dialog_template.h', 'kernel:platform/text_encoding.h'],
}

# Where a quoted include is looked for besides the including file's folder: each layer's
# include/ folder, and each layer's own folder under its include prefix ("gdi/surface.h"),
# which only the layer itself sees.
PRIVATE_PREFIXES = {
    'host/headless/': 'platform/host/headless/',
    'host/sdl/': 'platform/host/sdl/',
    'host/': 'platform/host/',
    'kernel/': 'platform/kernel/',
    'gdi/': 'platform/gdi/',
    'user/': 'platform/user/',
    'mmsystem/': 'platform/mmsystem/',
    'commdlg/': 'platform/commdlg/',
    'tools/dibtool/': 'tools/dibtool/',
    'tools/rc_dialogs/': 'tools/rc_dialogs/',
}
for folder in ['resources', 'dib', 'shell', 'saver', 'app']:
    PRIVATE_PREFIXES[folder + '/'] = folder + '/'

# Headers that the build writes.
GENERATED = {'quarle_version.h', 'xdg-shell-client-protocol.h',
             'keyboard-shortcuts-inhibit-unstable-v1-client-protocol.h'}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def layer_of(path):
    best = None
    for folder, layer in LAYERS.items():
        if path.startswith(folder + '/') and (best is None or len(folder) > len(best[0])):
            best = (folder, layer)
    return best


def is_public(path):
    return '/include/' in path


def resolve(including, name, public_roots):
    candidates = [os.path.join(os.path.dirname(including), name)]
    candidates += [os.path.join(root, name) for root in public_roots]
    for prefix, folder in PRIVATE_PREFIXES.items():
        if name.startswith(prefix):
            candidates.append(folder + name[len(prefix):])
    for candidate in candidates:
        candidate = os.path.normpath(candidate)
        if os.path.isfile(os.path.join(ROOT, candidate)):
            return candidate
    return None


def allowed(source, source_layer, target_layer, target, name):
    if target_layer == source_layer:
        return is_public(target) or not is_public(source)  # a public header promises no private one
    if not is_public(target):
        return False
    rules = ALLOWED[source_layer]
    return target_layer in rules or '%s:%s' % (target_layer, name) in rules


def main():
    files = subprocess.run(['git', 'ls-files', '*.cpp', '*.h'], cwd=ROOT, capture_output=True, text=True,
                           check=True).stdout.split()
    public_roots = sorted({f[:f.index('/include/') + len('/include')] for f in files if '/include/' in f})
    public_roots += ['platform/include']
    faults = []
    for source in files:
        owner = layer_of(source)
        if owner is None:
            continue  # tests, benchmarks and fuzz targets use whatever they test
        with open(os.path.join(ROOT, source), encoding='latin-1') as text:
            includes = INCLUDE.findall(text.read())
        for name in includes:
            if name in GENERATED:
                continue
            target = resolve(source, name, public_roots)
            if target is None:
                faults.append('%s: "%s" is no header of any layer' % (source, name))
                continue
            found = layer_of(target)
            target_layer = found[1] if found else None
            if target_layer is None:
                faults.append('%s: "%s" lies outside every layer' % (source, name))
            elif not allowed(source, owner[1], target_layer, target, name):
                kind = 'a public' if is_public(target) else 'a private'
                faults.append('%s (%s) includes "%s", %s header of %s' % (source, owner[1], name, kind, target_layer))
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print('check-layers: %d include(s) cross the layers the wrong way; the allowed edges are in %s'
              % (len(faults), os.path.relpath(__file__, ROOT)), file=sys.stderr)
        return 1
    print('check-layers: every include of %d files keeps to the layers' % len(files))
    return 0


if __name__ == '__main__':
    sys.exit(main())
