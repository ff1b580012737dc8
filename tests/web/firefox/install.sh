#!/bin/sh
# install.sh DIR: puppeteer-core as package-lock.json pins it, into DIR/node_modules, with npm ci
# from the lock; no browser is downloaded (the tests drive Debian's firefox-esr). The source
# tree stays as it is: the lock and package.json are copied to DIR first.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1"
cp "$here/package.json" "$here/package-lock.json" "$1/"
cd "$1"
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
node -e "require('puppeteer-core'); console.log('puppeteer-core', require('puppeteer-core/package.json').version, 'on Node.js', process.version)"
