#!/usr/bin/env python3
"""Writes the page's service worker, PAGE_DIR/service-worker.js: the worker's source with the
build's files and the SHA-256 digest of each as a fetch's integrity names it (a .gz pack also
by the digest of what it holds, for a server that sends it gzip-encoded) in place of its BUILD
line, and the build's version, a digest of them all, so that each build of the page caches its
files under a name of its own.
The files after --on-demand (the picture sets for scaled screens) are the page's too, but the
worker keeps them only once the page has asked for them.
Usage: offline_cache.py WORKER_SOURCE.js PAGE_DIR FILE... [--on-demand FILE...]
(the files relative to PAGE_DIR)
The files that the last build's worker listed and this build's does not (a font or a pack
of an older build) are removed from PAGE_DIR, so that the folder holds this build's page alone;
no other file there is touched."""
import base64
import gzip
import hashlib
import json
import os
import re
import sys

PLACEHOLDER = 'const BUILD = {};'


def digests(path):
    with open(path, 'rb') as f:
        data = f.read()
    accepted = [data]
    if path.endswith('.gz'):
        accepted.append(gzip.decompress(data))
    return ['sha256-' + base64.b64encode(hashlib.sha256(d).digest()).decode() for d in accepted]


def last_build_files(worker):
    """The files that the worker already in the page's folder lists, if any."""
    try:
        with open(worker, encoding='utf-8') as f:
            found = re.search(r'^const BUILD = (\{.*?^\});', f.read(), re.M | re.S)
        return set(json.loads(found.group(1))['files']) if found else set()
    except (OSError, ValueError, KeyError, TypeError):
        return set()


def remove_left_over(page, old, new):
    for name in sorted(old - new):
        # Only a file of the folder itself, by a plain name, as the builds list them.
        if name != os.path.basename(name) or name in ('', '.', '..'):
            continue
        try:
            os.remove(os.path.join(page, name))
        except FileNotFoundError:
            pass


def main() -> None:
    template, page, names = sys.argv[1], sys.argv[2], sys.argv[3:]
    on_demand = []
    if '--on-demand' in names:
        at = names.index('--on-demand')
        names, on_demand = names[:at], names[at + 1:]
    files = {name: digests(os.path.join(page, name)) for name in sorted(set(names + on_demand))}
    version = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]
    with open(template, encoding='utf-8') as f:
        lines = f.read().split('\n')
    at = [i for i, line in enumerate(lines) if line.startswith(PLACEHOLDER)]
    if len(at) != 1:
        sys.exit(f'{template} has no line starting "{PLACEHOLDER}"')
    build = json.dumps({'version': version, 'files': files, 'onDemand': sorted(set(on_demand))},
                       indent=2, sort_keys=True)
    lines[at[0]] = f'const BUILD = {build};'
    output = os.path.join(page, 'service-worker.js')
    remove_left_over(page, last_build_files(output), set(files))
    with open(output + '.tmp', 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines))
    os.replace(output + '.tmp', output)


if __name__ == '__main__':
    main()
