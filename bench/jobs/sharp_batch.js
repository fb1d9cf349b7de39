// The mozjpeg-based peer run as its users batch it: every file at once through one promise each,
// at the package's default concurrency. Usage: node sharp_batch.js OUTDIR FILE...
const path = require('path');
const sharp = require(process.env.SHARP_MODULE || 'sharp');
const [out, ...files] = process.argv.slice(2);
Promise.all(files.map((f) => sharp(f).rotate().jpeg({ quality: 80, mozjpeg: true })
    .toFile(path.join(out, path.basename(f)))))
    .catch((e) => { console.error(e); process.exit(1); });
